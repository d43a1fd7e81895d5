#include "corvane/sdk/nativetool/NativeToolMgr.h"

#include "corvane/sdk/nativetool/iOSNativeToolMgr.h"
#include "engine/android/AndroidJavaException.h"
#include "engine/android/NativeClassRegistry.h"
#include "engine/android/SimulatedDevice.h"
#include "engine/base/Console.h"
#include "engine/loop/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/StaticsFixture.h"
#include "support/TemporaryFolder.h"

#include <climits>
#include <regex>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SDK::NativeTool {
namespace {

using Engine::NativeCall;
using Engine::NativeClassRegistry;
using Engine::NativeObject;
using Engine::NativeValue;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kToolClass = "com.tarsk.unitool.NativeToolMgr";

class NativeToolMgrTest : public Testing::StaticsFixture {
protected:
    // A tool object whose answers the test sets.
    void InstallTool(bool notch, std::int32_t versionCode, std::string text) {
        auto tool = std::make_shared<NativeObject>(kToolClass);
        const auto answer = [](NativeValue value) {
            return [value](const std::vector<std::string>&) {
                return value;
            };
        };
        tool->Define("DoInit", answer({}))
            .Define("DoKillApp", answer({}))
            .Define("IsNotchScreen", answer(notch))
            .Define("GetVersionCode", answer(versionCode))
            .Define("GetVersionName", answer(text + "-name"))
            .Define("GetCountryCode", answer(text + "-country"))
            .Define("GetDevicesId", answer(text + "-id"));
        auto toolClass = std::make_shared<NativeObject>(kToolClass);
        toolClass->SetField("INSTANCE", tool);
        NativeClassRegistry::Register(toolClass);
    }
};

TEST_F(NativeToolMgrTest, AnswersPassThroughFromTheToolObjectUnchanged) {
    struct Case {
        bool notch;
        std::int32_t versionCode;
        std::string text;
    };
    for (const Case& c : {Case{true, 42, "a"}, Case{false, -1, ""}, Case{false, INT32_MIN, "星"}}) {
        NativeToolMgr::ResetForTests();
        InstallTool(c.notch, c.versionCode, c.text);
        NativeToolMgr& tools = NativeToolMgr::INSTANCE();
        EXPECT_EQ(tools.IsNotchScreen(), c.notch);
        EXPECT_EQ(tools.GetVersionCode(), c.versionCode);
        EXPECT_EQ(tools.GetVersionName(), c.text + "-name");
        EXPECT_EQ(tools.GetCountryCode(), c.text + "-country");
        EXPECT_EQ(tools.GetDevicesId(), c.text + "-id");
    }
}

TEST_F(NativeToolMgrTest, EachOperationCallsItsNativeOperationAndOpenUrlGoesToThePlatform) {
    InstallTool(false, 1, "x");
    Engine::ConsoleCapture console;
    NativeToolMgr& tools = NativeToolMgr::INSTANCE();
    NativeClassRegistry::ClearCalls();
    tools.DoInit();
    tools.DoInit();
    tools.DoQuitApplication();
    tools.OpenUrl("https://a/b?c=%20");
    tools.FixEnableAudioWhenMuted();
    EXPECT_THAT(NativeClassRegistry::Calls(),
                ElementsAre(NativeCall{kToolClass, "DoInit", {}}, NativeCall{kToolClass, "DoInit", {}},
                            NativeCall{kToolClass, "DoKillApp", {}}));
    EXPECT_THAT(Engine::Application::OpenedURLs(), ElementsAre("https://a/b?c=%20"));
    EXPECT_THAT(console.Texts(Engine::LogType::Log), ElementsAre("AndroidNativeToolMgr", "AndroidNativeToolMgr"));
    EXPECT_EQ(NativeClassRegistry::OpenHandles(kToolClass), 0) << "the class is released once the object is read";
}

TEST_F(NativeToolMgrTest, WithoutTheToolClassEveryUseRaisesTheFirstErrorAgain) {
    EXPECT_THROW(NativeToolMgr::INSTANCE(), Engine::AndroidJavaException);
    InstallTool(true, 1, "late");
    EXPECT_THROW(NativeToolMgr::INSTANCE().IsNotchScreen(), Engine::AndroidJavaException);

    NativeToolMgr::ResetForTests();
    auto toolClass = std::make_shared<NativeObject>(kToolClass);
    NativeClassRegistry::Register(toolClass);
    EXPECT_THROW(NativeToolMgr::INSTANCE(), Engine::AndroidJavaException) << "no INSTANCE field";
}

TEST_F(NativeToolMgrTest, TheSimulatedDeviceAnswersFromItsProfile) {
    Engine::DeviceProfile profile;
    profile.deviceId = "dev-7";
    profile.country = "BR";
    profile.versionCode = 70;
    Engine::SimulatedDevice::Install(profile);
    EXPECT_EQ(NativeToolMgr::INSTANCE().GetDevicesId(), "dev-7");
    EXPECT_EQ(NativeToolMgr::INSTANCE().GetCountryCode(), "BR");
    EXPECT_EQ(NativeToolMgr::INSTANCE().GetVersionCode(), 70);
}

TEST_F(NativeToolMgrTest, TheIosDeviceIdIsMadeOnceStoredAndRemadeAfterThePreferencesAreCleared) {
    const Testing::TemporaryFolder folder;
    Engine::Application::SetPersistentDataPath(folder.Path().generic_string());
    iOSNativeToolMgr tools;
    const std::string first = tools.GetDevicesId();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_EQ(tools.GetDevicesId(), first);
    Engine::PlayerPrefs::ResetForTests();
    EXPECT_EQ(tools.GetDevicesId(), first) << "a second run reads the stored id";
    Engine::PlayerPrefs::SetString("tyvo_uuid", "");
    const std::string second = tools.GetDevicesId();
    EXPECT_NE(second, first);
    Engine::PlayerPrefs::DeleteAll();
    EXPECT_NE(tools.GetDevicesId(), second);
    EXPECT_THAT(NativeClassRegistry::Calls(), IsEmpty());
}

TEST_F(NativeToolMgrTest, TheIosBackEndAnswersFromThePlatform) {
    iOSNativeToolMgr tools;
    const std::pair<std::string, std::string> countries[] = {
        {"en-US", "US"}, {"en-GB", "GB"}, {"", ""}, {"zh-CN", "CN"}, {"de-DE", "DE"}};
    for (const auto& [culture, country] : countries) {
        Engine::Application::SetCultureName(culture);
        EXPECT_EQ(tools.GetCountryCode(), country) << culture;
    }
    Engine::Application::SetVersion("3.1.4");
    EXPECT_EQ(tools.GetVersionName(), "3.1.4");
    EXPECT_EQ(tools.GetVersionCode(), 0);
    EXPECT_FALSE(tools.IsNotchScreen());
    tools.OpenUrl("https://x");
    EXPECT_THAT(Engine::Application::OpenedURLs(), ElementsAre("https://x"));
    tools.DoQuitApplication();
    EXPECT_TRUE(Engine::Application::IsQuitting());
}

} // namespace
} // namespace SDK::NativeTool
