/*
 * Runs the SDK's start-up against a simulated Android device and checks its order, its
 * repeatability and where it stops on errors. Records are injected first, then Init calls the
 * device tools, applies the records, starts the managers and raises the post-init event. The back
 * ends used here write their calls to the console, so one captured list shows the order across
 * managers, while the class registry and the device show which native calls were made and what
 * text they carried. Listeners, records and back-end tables are static state, so they must be in
 * place before Init is called.
 */
#include "corvane/sdk/common/NativeMgr.h"

#include "corvane/sdk/ad/AdMgr.h"
#include "corvane/sdk/common/AdConfig.h"
#include "corvane/sdk/common/EventConfig.h"
#include "corvane/sdk/common/LoginConfig.h"
#include "corvane/sdk/common/NativeConfig.h"
#include "corvane/sdk/common/NativeInitConfig.h"
#include "corvane/sdk/common/NativeReceiver.h"
#include "corvane/sdk/common/SdkRegistrations.h"
#include "corvane/sdk/login/LoginMgr.h"
#include "engine/android/AndroidJavaException.h"
#include "engine/android/NativeClassRegistry.h"
#include "engine/android/SimulatedDevice.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/loop/PlayerLoop.h"
#include "support/StaticsFixture.h"
#include "support/corvane/RecordingEventMgr.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace SDK::Common {
namespace {

using Engine::NativeCall;
using Engine::NativeClassRegistry;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Init reaches the tool class first. The SDK class is called when an INIT record is applied, and
// not at all in editor mode.
constexpr const char* kToolClass = "com.tarsk.unitool.NativeToolMgr";
constexpr const char* kSdkClass = "com.tyvo.tyvo_library.SDKHelper";

struct TestAdConfig : AdConfig {};
// Writes a line for each start-up call, so the order of start-up shows in the console.
struct LoggingAdBackEnd : IMainAdMgr {
    AdPlatformType GetAdPlatformType() const override { return AdPlatformType::NONE; }
    void DoInit() override { Engine::Console::Log("AdBackEnd DoInit"); }
    void DoConfig(std::shared_ptr<AdConfig> config) override {
        // The two texts tell a delivered record from a null one, so a cast that lost the record
        // would show in the order check.
        Engine::Console::Log(config != nullptr ? "AdBackEnd DoConfig" : "AdBackEnd DoConfig null");
    }
    void LoadRewardAd(const Engine::NullableString&) override {}
    void ShowRewardAd(const Engine::NullableString&) override {}
    void LoadBannerAd(const Engine::NullableString&) override {}
    void ShowBannerAd(const Engine::NullableString&) override {}
    void HideBannerAd(const Engine::NullableString&) override {}
    void LoadInterAd(const Engine::NullableString&) override {}
    void ShowInterAd(const Engine::NullableString&) override {}
    void LoadNativeAd(const Engine::NullableString&) override {}
    void ShowNativeAd(const Engine::NullableString&) override {}
    void HideNativeAd(const Engine::NullableString&) override {}
    bool IsLoad(const Engine::NullableString&) override { return false; }
};
struct TestEventConfig : EventConfig {};
struct TestLoginConfig : LoginConfig {
    // This is the key under which the login manager files the record, and the one the first test
    // looks it up by.
    Login::YLoginTypeEnum GetLoginType() const override { return Login::YLoginTypeEnum::GOOGLE; }
};
// An analytics back end whose calls show on the console, in order with the other start-up lines.
struct ConsoleEventBackEnd final : Testing::RecordingEventMgr {
protected:
    void Received(const std::string& line) override { Engine::Console::Log(line); }
};
// Says it is an initialisation record without being one.
struct NotAnInitConfig : ITyvoConfig {
    // Records are keyed by this value, so the object takes the INIT slot and the mismatch of class
    // comes to light only when Init applies it.
    YConfigType GetConfigType() const override { return YConfigType::INIT; }
};

// The values that must be masked contain "secret" or "-key", which lets a test search the console
// for leaks by those two fragments. MTG_APP_ID is given "mtg-id", which has neither, because that
// member is logged as it is.
std::shared_ptr<NativeInitConfig> SecretInitConfig() {
    auto config = std::make_shared<NativeInitConfig>();
    config->APP_NAME = "Sample";
    config->ANTI_ADDICTION_APP_SECRET = "anti-secret";
    config->adSettingConfig = std::make_shared<AdSettingConfig>();
    config->adSettingConfig->MAX_APPLOVIN_KEY = "max-key";
    config->adSettingConfig->MTG_APP_KEY = "mtg-key";
    config->adSettingConfig->MTG_APP_ID = "mtg-id";
    return config;
}

// Start-up over the simulated device, with the whole console kept.
class NativeMgrTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Engine::SimulatedDevice::Install({});
        // The tables are replaced before any test calls Init, so the managers are built over the
        // logging back ends.
        SdkRegistrations::SetEventBackEndsForTests(
            {Registered<IMainEventMgr, ConsoleEventBackEnd>("ConsoleEventBackEnd")});
        SdkRegistrations::SetAdBackEndsForTests({Registered<IMainAdMgr, LoggingAdBackEnd>("LoggingAdBackEnd")});
        // The listener stays registered for the whole test, so postInit counts the Inits that
        // reached their last step. An Init that throws leaves it unchanged.
        NativeMgr::OnPostInit([this] { ++postInit; });
    }

    // Flattens the registry's record into "class.operation" texts in call order, leaving out the
    // arguments, so a test can compare the whole sequence at once.
    std::vector<std::string> NativeCalls() const {
        std::vector<std::string> calls;
        for (const NativeCall& call : NativeClassRegistry::Calls()) {
            calls.push_back(call.className + "." + call.operation);
        }
        return calls;
    }

    Engine::ConsoleCapture console;
    int postInit = 0;
};

TEST_F(NativeMgrTest, InitRunsEveryStepInOrderAndAppliesRecordsInInjectionOrder) {
    // The records go in as login, ad, event and INIT. The login and event records leave no line,
    // so the console shows the ad record's DoConfig followed by the INIT record's text.
    NativeMgr::DoInjectConfig(std::make_shared<TestLoginConfig>());
    NativeMgr::DoInjectConfig(std::make_shared<TestAdConfig>());
    NativeMgr::DoInjectConfig(std::make_shared<TestEventConfig>());
    NativeMgr::DoInjectConfig(std::make_shared<NativeInitConfig>());
    std::vector<std::string> lines;
    // The console is copied inside the post-init event, which proves that the listed steps were
    // finished by the time listeners ran, not merely by the time Init returned.
    NativeMgr::OnPostInit([&] { lines = console.Texts(); });
    NativeMgr::Init();
    // Both records are applied before either manager's DoInit, so a back end has its configuration
    // when it starts. Analytics starts before ads.
    EXPECT_THAT(lines, ElementsAre("NativeMgr Init", "AndroidNativeToolMgr", "AdBackEnd DoConfig",
                                   "iOS initConfig:" + SDK::NativeInitConfig().ToJsonTree().dump(), "analytics: DoInit",
                                   "analytics: user_set AdjustAttribution=unset", "AdBackEnd DoInit"));
    EXPECT_THAT(NativeCalls(), ElementsAre(std::string(kToolClass) + ".DoInit", std::string(kSdkClass) + ".DoInit"));
    EXPECT_NE(Login::LoginMgr::INSTANCE().GetConfig(Login::YLoginTypeEnum::GOOGLE), nullptr);
    // The handle on the SDK entry class is opened for the call and must be closed again by the
    // time Init is over.
    EXPECT_EQ(NativeClassRegistry::OpenHandles(kSdkClass), 0);
    EXPECT_EQ(NativeReceiver::instance()->GetGameObject()->Name(), "NativeReceiver");
}

TEST_F(NativeMgrTest, TheInitRecordGoesToTheNativeSdkWholeWhileItsLineMasksEverySecret) {
    auto config = SecretInitConfig();
    // An empty text differs from null: set to "", the member is written as "TA_EVENT_APP_ID":"",
    // while the untouched TA_EVENT_URL is left out of the tree.
    config->TA_EVENT_APP_ID = "";
    NativeMgr::DoInjectConfig(config);
    NativeMgr::Init();
    const std::vector<std::string> sent = Engine::SimulatedDevice::InitTexts();
    ASSERT_EQ(sent.size(), 1U);
    // The device must get the unmasked text, byte for byte. Masking applies to the log line and
    // must not change the record or what is sent.
    EXPECT_EQ(sent[0], config->ToJsonTree().dump());
    const auto json = nlohmann::ordered_json::parse(sent[0]);
    EXPECT_EQ(json["ANTI_ADDICTION_APP_SECRET"], "anti-secret");
    EXPECT_EQ(json["adSettingConfig"]["MAX_APPLOVIN_KEY"], "max-key");

    // The expected line is built from a copy of what was sent, with the three filled secrets
    // replaced. Parsing into ordered_json keeps the member order, without which the dumped texts
    // could not be compared.
    auto logged = json;
    logged["ANTI_ADDICTION_APP_SECRET"] = "******";
    logged["adSettingConfig"]["MAX_APPLOVIN_KEY"] = "******";
    logged["adSettingConfig"]["MTG_APP_KEY"] = "******";
    const std::vector<std::string> infos = console.Texts(Engine::LogType::Log);
    EXPECT_THAT(infos, testing::Contains("iOS initConfig:" + logged.dump()));
    EXPECT_THAT(logged.dump(), HasSubstr(R"("MAX_GOOGLE_ADS_APP_KEY":"")")) << "an empty key stays empty";
    EXPECT_THAT(logged.dump(), HasSubstr(R"("TA_EVENT_APP_ID":"")"));
    EXPECT_FALSE(logged.contains("TA_EVENT_URL")) << "a null member is left out";
    // This sweep covers lines of every level. It is case-sensitive, so the member name
    // ANTI_ADDICTION_APP_SECRET does not trip it, but the value "anti-secret" would.
    for (const std::string& line : console.Texts()) {
        EXPECT_THAT(line, Not(HasSubstr("secret")));
        EXPECT_THAT(line, Not(HasSubstr("-key")));
    }
}

TEST_F(NativeMgrTest, InEditorModeTheRecordIsLoggedAndTheNativeSdkIsNotCalled) {
    NativeConfig::IS_EDITOR = true;
    NativeMgr::DoInjectConfig(std::make_shared<NativeInitConfig>());
    NativeMgr::Init();
    EXPECT_THAT(console.Texts(Engine::LogType::Log), testing::Contains("Tyvo NativeMgr ===> Is Editor And DoNothing"));
    EXPECT_THAT(Engine::SimulatedDevice::InitTexts(), IsEmpty());
    // Editor mode holds back the SDK call alone. The device tools are still started, and the later
    // steps still run to the post-init event.
    EXPECT_THAT(NativeCalls(), ElementsAre(std::string(kToolClass) + ".DoInit"));
    EXPECT_EQ(postInit, 1);
}

TEST_F(NativeMgrTest, ARecordOfTheWrongClassIsRefusedWithALineAndStartUpGoesOn) {
    NativeMgr::DoInjectConfig(std::make_shared<NotAnInitConfig>());
    NativeMgr::Init();
    EXPECT_THAT(console.Texts(Engine::LogType::Error), ElementsAre("无法加载有效配置！"));
    // The refused record sends nothing to the device, and the post-init count below shows that
    // Init carried on after the error line.
    EXPECT_THAT(Engine::SimulatedDevice::InitTexts(), IsEmpty());
    EXPECT_EQ(postInit, 1);
}

TEST_F(NativeMgrTest, InjectionRefusesNullAndASecondRecordOfOneKind) {
    EXPECT_THROW(NativeMgr::DoInjectConfig(nullptr), Engine::ArgumentNullException);
    // The filled record differs from the default one injected after it, so the text sent at the
    // end tells which of the two was kept.
    auto first = SecretInitConfig();
    NativeMgr::DoInjectConfig(first);
    try {
        NativeMgr::DoInjectConfig(std::make_shared<NativeInitConfig>());
        ADD_FAILURE() << "a second INIT record was accepted";
    } catch (const Engine::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "An item with the same key has already been added. Key: INIT");
    }
    NativeMgr::Init();
    // The refused duplicate leaves the first record in place, and the exception does not stop a
    // later Init from using it.
    EXPECT_THAT(Engine::SimulatedDevice::InitTexts(), ElementsAre(first->ToJsonTree().dump()));
}

TEST_F(NativeMgrTest, WithNothingInjectedTheManagersStartAndListenersAddedLaterWaitForTheNextInit) {
    NativeMgr::Init();
    EXPECT_EQ(postInit, 1);
    int later = 0;
    // Adding a listener after an Init does not replay the event for it. After the second Init the
    // early listener has been called twice and this one once.
    NativeMgr::OnPostInit([&later] { ++later; });
    EXPECT_EQ(later, 0);
    NativeMgr::Init();
    EXPECT_EQ(postInit, 2);
    EXPECT_EQ(later, 1);
}

TEST_F(NativeMgrTest, ANativeErrorEndsInitReleasesTheEntryClassAndSkipsTheLaterSteps) {
    // Registering under the SDK's class name puts this object in place of the simulated entry
    // class, so the native call itself throws in the middle of Init.
    auto entry = std::make_shared<Engine::NativeObject>(kSdkClass);
    entry->Define("DoInit", [](const std::vector<std::string>&) -> Engine::NativeValue {
        throw Engine::AndroidJavaException("java.lang.IllegalStateException: not ready");
    });
    NativeClassRegistry::Register(entry);
    NativeMgr::DoInjectConfig(std::make_shared<NativeInitConfig>());
    EXPECT_THROW(NativeMgr::Init(), Engine::AndroidJavaException);
    // The handle must be released on the exception path as well, or each failed start would leave
    // one open.
    EXPECT_EQ(NativeClassRegistry::OpenHandles(kSdkClass), 0);
    EXPECT_THAT(console.Texts(), Not(testing::Contains("analytics: DoInit")));
    EXPECT_EQ(postInit, 0);

    // The injected record survives the failed Init, so the second call tries to reach the entry
    // class again and now fails at finding it.
    NativeClassRegistry::Unregister(kSdkClass);
    EXPECT_THROW(NativeMgr::Init(), Engine::AndroidJavaException) << "no SDK entry class on the device";
}

TEST_F(NativeMgrTest, WithoutTheDeviceToolsInitStopsAtThemEveryTime) {
    NativeClassRegistry::Unregister(kToolClass);
    EXPECT_THROW(NativeMgr::Init(), Engine::AndroidJavaException);
    // Installing the device again brings the tool class back, yet Init still throws, because the
    // first failure is remembered and not retried.
    Engine::SimulatedDevice::Install({});
    EXPECT_THROW(NativeMgr::Init(), Engine::AndroidJavaException) << "the device tools failed for the run";
    EXPECT_EQ(postInit, 0);
}

TEST_F(NativeMgrTest, ASecondInitAppliesEveryRecordAgainAndStopsAtTheLoginManagersDuplicate) {
    // INIT goes in ahead of the login record, so the second Init sends its text once more before
    // the login manager refuses the GOOGLE key it already holds. That gives two sent texts but a
    // single post-init event.
    NativeMgr::DoInjectConfig(std::make_shared<NativeInitConfig>());
    NativeMgr::DoInjectConfig(std::make_shared<TestLoginConfig>());
    NativeMgr::DoInjectConfig(std::make_shared<TestAdConfig>());
    NativeMgr::Init();
    EXPECT_THROW(NativeMgr::Init(), Engine::ArgumentException);
    EXPECT_EQ(Engine::SimulatedDevice::InitTexts().size(), 2U);
    EXPECT_EQ(postInit, 1);
}

struct InjectingInjector : IInjector {
    // Injection happens inside Init here, so Init must run the injectors before it walks the
    // records or this one would miss its own start-up.
    void DoInject() override { NativeMgr::DoInjectConfig(std::make_shared<TestAdConfig>()); }
};

TEST_F(NativeMgrTest, InjectorsRunOnEveryInitAndTheirRecordsApplyInTheSameInit) {
    SdkRegistrations::SetInjectorsForTests({Registered<IInjector, InjectingInjector>("InjectingInjector")});
    NativeMgr::Init();
    EXPECT_TRUE(console.Contains("AdBackEnd DoConfig"));
    // The injector runs again and offers another record of the ad kind, which injection refuses,
    // so an injector that adds unconditionally permits one Init per run.
    EXPECT_THROW(NativeMgr::Init(), Engine::ArgumentException) << "the injector's second record is a duplicate";
}

TEST_F(NativeMgrTest, TheMessagesTheSdkSendsAfterInitAreHandledInTheFramesAfter) {
    Engine::DeviceProfile profile;
    profile.messagesAfterInit = {"YAdMsg%rewardAd%OnAdLoaded%p1"};
    Engine::SimulatedDevice::Install(profile);
    std::vector<std::string> places;
    Ad::AdMgr::AddListener(Ad::AdType::REWARD, [&places](const Ad::YAdCallBack& callBack) {
        places.push_back(callBack.adPlaceId.Value());
    });
    NativeMgr::DoInjectConfig(std::make_shared<NativeInitConfig>());
    NativeMgr::Init();
    // Waiting makes sure the device's thread has handed the message over. Without it the empty
    // list below could simply mean that nothing had been sent yet.
    Engine::SimulatedDevice::WaitUntilSent();
    EXPECT_THAT(places, IsEmpty());
    // The queued message is handled by running a frame, so the listener hears it on the main
    // thread and not inside Init.
    Engine::PlayerLoop::RunFrame(0.0625f);
    EXPECT_THAT(places, ElementsAre("p1"));
}

} // namespace
} // namespace SDK::Common
