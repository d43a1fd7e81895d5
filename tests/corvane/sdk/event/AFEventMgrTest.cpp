/*
 * Checks how event parameters become a map of texts on their way to the hand-over point, for the
 * Android and iOS implementations and for the entry that forwards to one of them. The fixture puts
 * a sink at that point, which copies what it gets into a list; a test logs events and then
 * compares the list. Parameters come as a map of boxed values or as JSON text, and both forms end
 * as a TextMap. Captures of the console and of standard output show which failures are written
 * down and which pass in silence.
 */
#include "corvane/sdk/event/AFEventMgr.h"

#include "corvane/sdk/event/AFAndroidEventMgr.h"
#include "corvane/sdk/event/AFiOSEventMgr.h"
#include "engine/base/Console.h"
#include "engine/base/StandardOutput.h"
#include "engine/loop/Application.h"
#include "support/StaticsFixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SDK::Event {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A value whose text form cannot be made.
struct Unprintable {
    // Throwing here makes the conversion of one entry fail, which shows that a bad value costs its
    // own entry and not the whole event.
    std::string ToString() const { throw std::runtime_error("no text"); }
};

// The hand-over point watched: what it got, as (event name, texts).
class AFEventMgrTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // The lambda holds this, so the sink must not be called once the fixture is gone.
        AFPlatformEventMgr::SetSinkForTests([this](const std::string& eventName, const std::shared_ptr<TextMap>& msg) {
            // A fatal assertion returns from this lambda alone: it keeps the next line from
            // reading through null, while the test itself runs on.
            ASSERT_NE(msg, nullptr) << "the hand-over always gets a map";
            delivered.emplace_back(eventName, *msg);
        });
    }

    // In order of delivery. The maps are copies, so a later change by the sender does not show
    // here.
    std::vector<std::pair<std::string, TextMap>> delivered;
};

// New instances with Android first, so in the test below deliveries 0 and 1 are Android's and 2
// and 3 are those of iOS.
std::vector<std::shared_ptr<IEventMgr>> Platforms() {
    return {std::make_shared<AFAndroidEventMgr>(), std::make_shared<AFiOSEventMgr>()};
}

TEST_F(AFEventMgrTest, ValuesBecomeInvariantTextsInOrderAndMissingOrUnprintableOnesAreDropped) {
    // German writes a decimal comma, so the expected "2.5" and "0.1" prove that the texts do not
    // follow the current culture.
    Engine::Application::SetCultureName("de-DE");
    Engine::ConsoleCapture console;
    for (const auto& platform : Platforms()) {
        // Eight entries go in and six come out: "missing" holds null and "broken" throws when its
        // text is asked for.
        platform->LogEvent("level_end", std::make_shared<ParamMap>(ParamMap{{"name", std::string("Play")},
                                                                            {"missing", nullptr},
                                                                            {"showTime", 2.5f},
                                                                            {"ratio", 0.1},
                                                                            {"big", 12345678.0},
                                                                            {"level", 3},
                                                                            {"broken", Unprintable{}},
                                                                            {"vip", true}}));
        // An event without parameters is still handed over, with an empty map and not a null one.
        platform->LogEvent("empty");
    }
    const TextMap expected{{"name", "Play"},    {"showTime", "2.5"}, {"ratio", "0.1"},
                           {"big", "12345678"}, {"level", "3"},      {"vip", "True"}};
    ASSERT_EQ(delivered.size(), 4U);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(delivered[2 * i].first, "level_end");
        EXPECT_EQ(delivered[2 * i].second, expected);
        EXPECT_EQ(delivered[2 * i + 1], std::make_pair(std::string("empty"), TextMap{}));
    }
    EXPECT_THAT(console.Texts(), IsEmpty()) << "dropped entries go without a message";
}

TEST_F(AFEventMgrTest, JsonTextIsReadIntoAMapAndTextThatIsNoMapGivesTheHelpersLineAndAnEmptyMap) {
    Engine::ConsoleCapture console;
    AFAndroidEventMgr platform;
    // The null member "c" is dropped. Nested values stay JSON text, so the inner true keeps its
    // small letter while the outer false becomes "False".
    platform.LogEvent("json", std::string(R"({"a":1,"b":"x","c":null,"d":1.5,"e":[1,2],"f":{"g":true},"h":false})"));
    // Empty text counts as no parameters and writes no error; the two error lines below belong to
    // "truncated" and "array".
    platform.LogEvent("none", std::string());
    platform.LogEvent("truncated", std::string(R"({"a":)"));
    platform.LogEvent("array", std::string("[1,2]"));
    ASSERT_EQ(delivered.size(), 4U);
    EXPECT_EQ(delivered[0].second,
              (TextMap{{"a", "1"}, {"b", "x"}, {"d", "1.5"}, {"e", "[1,2]"}, {"f", R"({"g":true})"}, {"h", "False"}}));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(delivered[i].second, TextMap{}) << delivered[i].first;
    }
    // The truncated text has five characters, so the parser meets the end of input at column 6.
    EXPECT_THAT(console.Texts(Engine::LogType::Error),
                ElementsAre("JsonUtil ToObject Fail, error:[json.exception.parse_error.101] parse error at line 1, "
                            "column 6: syntax error while parsing value - unexpected end of input; expected '[', "
                            R"('{', or a literal, content:[{"a":])",
                            "JsonUtil ToObject Fail, error:[json.exception.type_error.302] type must be object, but "
                            "is array, content:[[1,2]]"));
}

TEST_F(AFEventMgrTest, AnErrorOnTheJsonPathIsWrittenToStandardOutputAndRaisedAgain) {
    // Takes the place of the recording sink, so the error arises in the last step, after the JSON
    // has been read into a map.
    AFPlatformEventMgr::SetSinkForTests(
        [](const std::string&, const std::shared_ptr<TextMap>&) { throw std::runtime_error("hand-over failed"); });
    Engine::StandardOutputCapture output;
    AFAndroidEventMgr platform;
    EXPECT_THROW(platform.LogEvent("json", std::string(R"({"a":1})")), std::runtime_error);
    EXPECT_THAT(output.Lines(), ElementsAre("hand-over failed"));
    // The same error reaches the caller here too, but the captured output still holds just the
    // line from the JSON call.
    EXPECT_THROW(platform.LogEvent("map", std::make_shared<ParamMap>()), std::runtime_error);
    EXPECT_THAT(output.Lines(), ElementsAre("hand-over failed")) << "the map form writes nothing";
}

TEST_F(AFEventMgrTest, TheEntryForwardsEventsToTheAndroidImplementationButNotByKeyOrConfig) {
    AFEventMgr& entry = AFEventMgr::INSTANCE();
    EXPECT_NE(std::dynamic_pointer_cast<AFAndroidEventMgr>(entry.mgr()), nullptr);
    EXPECT_EQ(&entry, &AFEventMgr::INSTANCE());
    // The configuration, start, by-key, user property and error calls leave no delivery; the two
    // LogEvent calls account for the whole expected list.
    entry.DoConfig(nullptr);
    entry.DoInit();
    entry.LogEventByKey("by_key", std::make_shared<ParamMap>(ParamMap{{"a", 1}}));
    entry.LogEvent("map", std::make_shared<ParamMap>(ParamMap{{"a", 1}}));
    entry.LogEvent("json", std::string(R"({"b":2})"));
    entry.user_set("vip", true);
    entry.LogError("failed");
    EXPECT_THAT(delivered, ElementsAre(std::make_pair(std::string("map"), TextMap{{"a", "1"}}),
                                       std::make_pair(std::string("json"), TextMap{{"b", "2"}})));
}

} // namespace
} // namespace SDK::Event
