#include "engine/io/JsonReader.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Json;
using Engine::JsonReader;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// `levels` arrays, one inside the other, the innermost empty.
std::string NestedArrays(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
}

// What Parse raises for text, or "no error".
std::string Refusal(const std::string& text, std::string_view source) {
    try {
        JsonReader::Parse(text, source);
    } catch (const Engine::JsonException& error) {
        return error.Message();
    }
    return "no error";
}

TEST(JsonReaderTest, BuildsTheDocumentWithMembersInTheirOrder) {
    const Json json = JsonReader::Parse(R"({"b": [1, 2.5, "x"], "a": {"n": null, "t": true}})", "doc.json");
    EXPECT_EQ(json.dump(), R"({"b":[1,2.5,"x"],"a":{"n":null,"t":true}})");
}

TEST(JsonReaderTest, NestingIsBoundedWhateverHoldsIt) {
    struct Case {
        std::string text;
        bool accepted;
    };
    const std::string deepObject = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) {
            text += R"({"k":)";
        }
        return text + "0" + std::string(100000, '}');
    }();
    const Case cases[] = {
        {NestedArrays(JsonReader::kMaxDepth), true},
        {NestedArrays(JsonReader::kMaxDepth + 1), false},
        {R"({"a":)" + NestedArrays(JsonReader::kMaxDepth - 1) + "}", true},
        {R"({"a":)" + NestedArrays(JsonReader::kMaxDepth) + "}", false},
        // The member after the deep one would make the builder copy the whole of it.
        {R"({"a":)" + NestedArrays(100000) + R"(, "b": 1})", false},
        {deepObject, false},
        // Brackets inside strings are text.
        {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true},
        // Depth counts how far down a value is, not how many values came before.
        {"[" +
             [] {
                 std::string siblings;
                 for (int i = 0; i < 1000; ++i) {
                     siblings += (i == 0 ? "" : ",") + NestedArrays(10);
                 }
                 return siblings;
             }() +
             "]",
         true},
    };
    for (const Case& c : cases) {
        const std::string refusal = Refusal(c.text, "deep.json");
        if (c.accepted) {
            EXPECT_EQ(refusal, "no error") << c.text.substr(0, 60);
        } else {
            EXPECT_EQ(refusal, "deep.json: the JSON nests deeper than 256 levels") << c.text.substr(0, 60);
        }
    }
}

TEST(JsonReaderTest, MalformedTextAndOverflowingNumbersNameTheSource) {
    const std::string texts[] = {"1e400", R"({"speed": -1e400})", R"({"a": [1, 2)", "[1] x", "", "   ", "nul"};
    for (const std::string& text : texts) {
        EXPECT_THAT(Refusal(text, "Assets/a.asset.json"), StartsWith("Assets/a.asset.json: not valid JSON: ")) << text;
    }
    EXPECT_THAT(Refusal("[1e400]", "native message"), HasSubstr("number overflow parsing '1e400'"));
    // The largest finite double and an integer past 64 bits still read, as doubles.
    EXPECT_EQ(JsonReader::Parse("[1.7976931348623157e308, 123456789012345678901234567890]", "n")[1],
              1.2345678901234568e29);
}

TEST(JsonReaderTest, WithoutASourceTheMessageIsTheReasonAlone) {
    EXPECT_EQ(Refusal(NestedArrays(300), {}), "the JSON nests deeper than 256 levels");
    try {
        (void)Json::parse("{x");
    } catch (const Json::parse_error& error) {
        EXPECT_EQ(Refusal("{x", {}), error.what()) << "the library's own wording";
    }
}

} // namespace
