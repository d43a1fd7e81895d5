/*
 * Covers how a device description is read from JSON text or from a file: which members are taken
 * over, what stands when they are absent, and how bad input is reported. Parse takes the text
 * together with a source name that appears in its errors, and Load is checked with a file in a
 * temporary folder. Wrong content raises a format error, while an unreadable file raises an
 * input/output error.
 */
#include "engine/android/DeviceProfile.h"

#include "engine/base/Exception.h"
#include "support/TemporaryFolder.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(DeviceProfileTest, ReadsEveryMemberAndKeepsDefaultsForTheRest) {
    // The negative versionCode is accepted, and the unknown member is skipped without an error.
    const DeviceProfile profile = DeviceProfile::Parse(
        R"({"deviceId":"dev-1","versionCode":-3,"versionName":"2.1","country":"GB","notch":true,
            "screen":{"width":1080,"height":2400},"safeArea":{"x":0,"y":96,"width":1080,"height":2208},
            "messagesAfterInit":["YAntiMsg%1"],"unknown":{"a":1}})",
        "test");
    EXPECT_EQ(profile.deviceId, "dev-1");
    EXPECT_EQ(profile.versionCode, -3);
    EXPECT_EQ(profile.versionName, "2.1");
    EXPECT_EQ(profile.country, "GB");
    EXPECT_TRUE(profile.notch);
    // Stops the test here if the screen is absent, since the next lines dereference the optional.
    ASSERT_TRUE(profile.screen.has_value());
    EXPECT_EQ(profile.screen->width, 1080);
    EXPECT_EQ(profile.screen->height, 2400);
    EXPECT_EQ(profile.safeArea, (Rect{0, 96, 1080, 2208}));
    EXPECT_THAT(profile.messagesAfterInit, ElementsAre("YAntiMsg%1"));

    const DeviceProfile defaults = DeviceProfile::Parse("{}", "test");
    // Compared with a fresh DeviceProfile, so the test holds whatever the default id is.
    EXPECT_EQ(defaults.deviceId, DeviceProfile{}.deviceId);
    EXPECT_FALSE(defaults.screen.has_value());
    EXPECT_FALSE(defaults.safeArea.has_value());
}

TEST(DeviceProfileTest, MalformedProfilesRaiseAFormatErrorNamingTheSourceAndWhatIsWrong) {
    struct Case {
        std::string text;
        std::string error;
    };
    // 4294967296 is 2 to the power of 32 and does not fit 32 bits, so it must be refused and not
    // cut down to 0. One zero side is enough to refuse a screen. A wrong element is reported under
    // the name of its array. The last text opens 300 arrays, more than the 256 levels allowed.
    const Case cases[] = {
        {"", ": not valid JSON: "},
        {"{\"deviceId\":", ": not valid JSON: "},
        {"[1]", ": not a JSON object."},
        {R"({"versionCode":"7"})", "'versionCode' must be a 32-bit whole number"},
        {R"({"versionCode":4294967296})", "'versionCode' must be a 32-bit whole number"},
        {R"({"notch":1})", "'notch' must be a boolean"},
        {R"({"deviceId":7})", "'deviceId' must be a text"},
        {R"({"screen":{"width":0,"height":10}})", "'screen' must be a positive width and height"},
        {R"({"safeArea":[]})", "'safeArea' must be an object"},
        {R"({"messagesAfterInit":["a",1]})", "'messagesAfterInit' must be a text"},
        {std::string(300, '[') + std::string(300, ']'), ": the JSON nests deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        try {
            DeviceProfile::Parse(c.text, "phone.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const FormatException& error) {
            // Both parts are checked for each case: the source name given to Parse and the reason.
            EXPECT_THAT(error.Message(), HasSubstr("Device profile phone.json"));
            EXPECT_THAT(error.Message(), HasSubstr(c.error)) << c.text;
        }
    }
}

TEST(DeviceProfileTest, LoadReadsAFileAndRefusesAMissingOne) {
    const Testing::TemporaryFolder folder;
    folder.Write("phone.json", R"({"country":"FR"})");
    EXPECT_EQ(DeviceProfile::Load((folder.Path() / "phone.json").string()).country, "FR");
    const std::string missing = (folder.Path() / "missing.json").string();
    try {
        DeviceProfile::Load(missing);
        ADD_FAILURE() << "loaded a missing file";
    } catch (const IOException& error) {
        // The whole message is compared, so the path must appear in it exactly as it was passed to
        // Load.
        EXPECT_EQ(error.Message(), "Device profile " + missing + " cannot be read.");
    }
}

} // namespace
} // namespace Engine
