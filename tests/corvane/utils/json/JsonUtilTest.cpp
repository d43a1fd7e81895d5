/*
 * Runs the static JsonUtil calls and checks how they fail: content that is refused, or an object
 * that cannot be written, becomes one error line and a default answer, and reading can also raise
 * when the throwable argument is true. ReaderMessage sends a text straight to PackageJsonUtil, so
 * the expected wording comes from the reader itself and not from a copy in the test. The fixture
 * captures the console, which lets a test show that a call logged nothing as well as what it
 * logged. Tests that loop over several inputs clear the capture first, or lines from an earlier
 * input would count again.
 */
#include "corvane/utils/json/JsonUtil.h"

#include "corvane/utils/json/JsonTestRecords.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/io/JsonReader.h"
#include "engine/loop/Application.h"
#include "support/StaticsFixture.h"

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Utils::JsonTesting {

// A value the writer refuses.
struct Unwritable {};
// Found through the namespace of its argument, so it has to stay beside Unwritable; moved into the
// unnamed namespace below, the JSON library's lookup would miss it.
void to_json(Json&, const Unwritable&) {
    throw Engine::InvalidOperationException("cannot write");
}

namespace {

using Engine::NullableString;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class JsonUtilTest : public Testing::StaticsFixture {
protected:
    Engine::ConsoleCapture m_Console;
};

// The reader's own message for a text it refuses.
std::string ReaderMessage(const std::string& content) {
    // Goes around JsonUtil, so no default answer can hide the failure.
    try {
        PackageJsonUtil::s_Instance.ToObject<Profile>(content);
    } catch (const std::exception& e) {
        return e.what();
    }
    // Reached only when the text was readable; a test that expects a refusal then compares against
    // this and fails.
    return "no error";
}

TEST_F(JsonUtilTest, NullOrEmptyContentGivesTheDefaultSilently) {
    // Both settings are tried because null and empty content are no error: even with throwable
    // true the default comes back without an exception.
    for (const bool throwable : {false, true}) {
        for (const NullableString& content : {NullableString(), NullableString("")}) {
            // The default follows the requested type: a Profile with its own initial values, a
            // null pointer, or 0.
            EXPECT_EQ(JsonUtil::ToObject<Profile>(content, throwable).title, "abc");
            EXPECT_EQ(JsonUtil::ToObject<std::shared_ptr<Profile>>(content, throwable), nullptr);
            EXPECT_EQ(JsonUtil::ToObject<int>(content, throwable), 0);
        }
    }
    EXPECT_THAT(m_Console.Lines(), IsEmpty());
}

TEST_F(JsonUtilTest, ReadsThroughThePackageConverter) {
    // The JSON name nick_name fills the member nickName, so the mapping between the two spellings
    // is checked here too.
    const auto profile = JsonUtil::ToObject<std::optional<Profile>>(R"({"id":4,"nick_name":"n"})");
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->id, 4);
    EXPECT_EQ(profile->nickName, "n");
    EXPECT_THAT(m_Console.Lines(), IsEmpty());
}

TEST_F(JsonUtilTest, RefusedContentIsLoggedOnceThenAnsweredWithTheDefault) {
    // Whitespace is not empty: it goes to the reader, which refuses it.
    const std::string contents[] = {"{x", "   ", R"({"id":"x"})", "[1]"};
    // The first two texts are not JSON at all; the last two are valid JSON with a value of the
    // wrong kind. Both sorts of failure must end in the same log line and the same null answer.
    for (const auto& content : contents) {
        m_Console.Clear();

        const auto profile = JsonUtil::ToObject<std::shared_ptr<Profile>>(content);

        EXPECT_EQ(profile, nullptr) << content;
        // ElementsAre with a single element also proves that nothing else was logged, at this or
        // another level.
        EXPECT_THAT(m_Console.Lines(),
                    ElementsAre(Engine::ConsoleLine{Engine::LogType::Error,
                                                    "JsonUtil ToObject Fail, error:" + ReaderMessage(content) +
                                                        ", content:[" + content + "]"}))
            << content;
    }
}

TEST_F(JsonUtilTest, DeeplyNestedContentIsRefusedLikeMalformedContent) {
    // The brackets balance and the text is valid JSON, so its depth of more than 100000 levels is
    // the only reason to refuse it.
    const std::string content = R"({"inner":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"id":1})";
    EXPECT_EQ(JsonUtil::ToObject<std::shared_ptr<Profile>>(content), nullptr);
    const auto errors = m_Console.Texts(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), StartsWith("JsonUtil ToObject Fail, error:the JSON nests deeper than 256 levels, "));
    EXPECT_THROW(JsonUtil::ToObject<Profile>(content, true), Engine::JsonException);
}

TEST_F(JsonUtilTest, NumbersBeyondAWholeNumberMembersRangeAreRefused) {
    struct Case {
        std::string content;
        bool read;
    };
    // The bounds are those of a 32-bit int: -2147483649 lies one below the range and 2147483648
    // one above, while -2147483648.0 is the lowest value that fits. A fraction is no reason to
    // refuse: 7.9 is read.
    const Case cases[] = {
        {R"({"id":5.5e92})", false},       {R"({"id":-2147483649.0})", false},
        {R"({"kind":1e300})", false},      {R"({"retries":2147483648.0})", false},
        {R"({"id":-2147483648.0})", true}, {R"({"id":7.9})", true},
    };
    for (const Case& c : cases) {
        m_Console.Clear();
        const auto profile = JsonUtil::ToObject<std::shared_ptr<Profile>>(c.content);
        EXPECT_EQ(profile != nullptr, c.read) << c.content;
        EXPECT_EQ(m_Console.Texts(Engine::LogType::Error).size(), c.read ? 0u : 1u) << c.content;
    }
}

TEST_F(JsonUtilTest, ThrowableRaisesTheSameErrorAfterLoggingIt) {
    // A complete object followed by a stray character: the reader must go on to the end of the
    // text to notice it.
    const std::string content = R"({"id":1}x)";
    try {
        JsonUtil::ToObject<Profile>(content, true);
        FAIL() << "no exception";
    } catch (const Engine::JsonException& e) {
        EXPECT_EQ(e.what(), ReaderMessage(content));
    }
    // Raising does not replace the log line; the error is logged once and then thrown.
    EXPECT_EQ(m_Console.Texts(Engine::LogType::Error).size(), 1u);
}

TEST_F(JsonUtilTest, RedactorKeepsTheSecretOutOfTheErrorLine) {
    std::vector<std::string> seen;
    // Notes every text it is given, so the test can tell which parts of the error line went
    // through it.
    const JsonUtil::Redactor maskToken = [&seen](std::string_view text) {
        seen.emplace_back(text);
        // The closing quote is not part of the match, so a token that is cut off is masked as
        // well: "token":"abc becomes "token":"****** whether or not a quote follows.
        static const std::regex token(R"re(("token":")[^"]*)re");
        return std::regex_replace(std::string(text), token, "$1******");
    };
    // A token cut short, and one the reader stops right after.
    const std::string contents[] = {R"({"state":true,"token":"abc)", R"({"state":true,"token":"abc" x})"};
    for (const auto& content : contents) {
        m_Console.Clear();
        seen.clear();

        EXPECT_EQ(JsonUtil::ToObject<std::shared_ptr<Profile>>(content, false, maskToken), nullptr);

        const auto errors = m_Console.Texts(Engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << content;
        // Looks at the whole line, so the token may appear neither in the reader's message nor in
        // the content.
        EXPECT_THAT(errors.front(), Not(HasSubstr("abc")));
        EXPECT_THAT(errors.front(), StartsWith("JsonUtil ToObject Fail, error:[json.exception.parse_error.101]"));
        // The message went through the redactor as well as the content.
        EXPECT_THAT(seen, Contains(StartsWith("[json.exception.parse_error.101]")));
        // This call adds to seen too, so it has to come after the check on seen.
        EXPECT_THAT(errors.front(), EndsWith(", content:[" + maskToken(content) + "]"));
    }
}

TEST_F(JsonUtilTest, WritesThroughThePackageConverter) {
    EXPECT_EQ(JsonUtil::ToString(SampleProfile()), PackageJsonUtil::s_Instance.ToString(SampleProfile()));
    const auto shared = std::make_shared<Inner>(Inner{1, nullptr});
    // The null note is left out rather than written as null.
    EXPECT_EQ(JsonUtil::ToString(shared), R"({"level":1})");
    EXPECT_THAT(m_Console.Lines(), IsEmpty());
}

TEST_F(JsonUtilTest, TextsAreTheSameInEveryCulture) {
    const std::string invariant = JsonUtil::ToString(SampleProfile());
    // German writes a decimal comma. A number formatted by the culture would turn 0.1 into 0,1,
    // which is no longer valid JSON.
    Engine::Application::SetCultureName("de-DE");
    EXPECT_EQ(JsonUtil::ToString(SampleProfile()), invariant);
    // Still under the German culture, so reading is checked as well as writing.
    EXPECT_EQ(JsonUtil::ToObject<Profile>(invariant).ratio, SampleProfile().ratio);
}

TEST_F(JsonUtilTest, NullObjectsGiveAnEmptyTextSilently) {
    // Each kind of null gives the empty text and not the JSON word null.
    EXPECT_EQ(JsonUtil::ToString(std::shared_ptr<Profile>()), "");
    EXPECT_EQ(JsonUtil::ToString(std::optional<Profile>()), "");
    EXPECT_EQ(JsonUtil::ToString(static_cast<const Profile*>(nullptr)), "");
    EXPECT_EQ(JsonUtil::ToString(NullableString()), "");
    EXPECT_EQ(JsonUtil::ToString(nullptr), "");
    EXPECT_THAT(m_Console.Lines(), IsEmpty());
}

TEST_F(JsonUtilTest, UnwritableObjectIsLoggedAndGivesAnEmptyText) {
    // The error comes from an element inside the vector, so a failure deep in an object still
    // gives an empty text and not half of one.
    EXPECT_EQ(JsonUtil::ToString(std::vector<Unwritable>(1)), "");
    EXPECT_THAT(m_Console.Lines(), ElementsAre(Engine::ConsoleLine{
                                       Engine::LogType::Error,
                                       "JsonUtil ToString Error = System.InvalidOperationException: cannot write"}));
}

} // namespace
} // namespace Corvane::Utils::JsonTesting
