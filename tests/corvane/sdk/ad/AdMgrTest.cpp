#include "corvane/sdk/ad/AdMgr.h"

#include "corvane/sdk/ad/EditorAdMgr.h"
#include "corvane/sdk/common/NativeInitConfig.h"
#include "corvane/sdk/common/NativeMgr.h"
#include "corvane/sdk/common/NativeReceiver.h"
#include "corvane/sdk/common/SdkRegistrations.h"
#include "engine/android/SimulatedDevice.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "support/StaticsFixture.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SDK::Ad {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kLine = "YSDK AdMgr =====> OnAdEvent: ";

// One listener of a test, named so that the order of calls shows; bound to its member function, so
// each YAdDelegate made from it equals the others, as removal needs.
struct Listener {
    std::string name;
    std::vector<std::string>* heard;
    std::vector<const YAdCallBack*>* records = nullptr;

    void Hear(const YAdCallBack& callBack) {
        heard->push_back(name + " " + Engine::ToText(callBack.adType) + " " + Engine::ToText(callBack.eventType) + " " +
                         callBack.adPlaceId.Value());
        if (records != nullptr) {
            records->push_back(&callBack);
        }
    }
    YAdDelegate Delegate() { return YAdDelegate(this, &Listener::Hear); }
};

class AdMgrTest : public Testing::StaticsFixture {
protected:
    Listener Make(std::string name) { return Listener{std::move(name), &heard, &records}; }

    Engine::ConsoleCapture console;
    std::vector<std::string> heard;
    std::vector<const YAdCallBack*> records;
};

TEST_F(AdMgrTest, AnAdMessageIsLoggedOnceAndItsOneRecordReachesItsKindThenTheCatchAll) {
    Listener reward = Make("reward");
    Listener all = Make("all");
    Listener inter = Make("inter");
    AdMgr::AddListener(AdType::NONE, all.Delegate());
    AdMgr::AddListener(AdType::REWARD, reward.Delegate());
    AdMgr::AddListener(AdType::INTER, inter.Delegate());
    std::vector<bool> detailsNull;
    AdMgr::AddListener(AdType::NONE, [&detailsNull](const YAdCallBack& callBack) {
        detailsNull.push_back(callBack.msg == nullptr && callBack.revenueMsg == nullptr);
    });

    Common::NativeReceiver::HandleMessage("YAdMsg%rewardAd%OnAdRewarded%p1%extra");
    EXPECT_THAT(console.Texts(Engine::LogType::Log),
                ElementsAre("YSDK AdMgr =====> OnAdEvent: REWARD//OnAdRewarded//p1"));
    EXPECT_THAT(heard, ElementsAre("reward REWARD ON_AD_REWARDED p1", "all REWARD ON_AD_REWARDED p1"));
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0], records[1]) << "one record for both steps";

    // The failure and revenue details stay empty, also for the events they would describe.
    console.Clear();
    heard.clear();
    Common::NativeReceiver::HandleMessage("YAdMsg%interstitialAd%OnAdLoadFailed%p2");
    Common::NativeReceiver::HandleMessage("YAdMsg%bannerAd%onAdRevenuePained%p3");
    EXPECT_THAT(heard, ElementsAre("inter INTER ON_AD_LOAD_FAILED p2", "all INTER ON_AD_LOAD_FAILED p2",
                                   "all BANNER ON_AD_REVENUE_PAINED p3"));
    EXPECT_THAT(console.Texts(Engine::LogType::Log), ElementsAre(std::string(kLine) + "INTER//OnAdLoadFailed//p2",
                                                                 std::string(kLine) + "BANNER//onAdRevenuePained//p3"));
    EXPECT_THAT(detailsNull, ElementsAre(true, true, true));
}

TEST_F(AdMgrTest, NamesOutsideTheTablesReadAsNoneAndAreStillLoggedAndDelivered) {
    Listener all = Make("all");
    AdMgr::AddListener(AdType::NONE, all.Delegate());
    struct Case {
        std::function<void()> send;
        std::string line;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        // A kind of NONE reaches the catch-all step twice.
        {[] { AdMgr::OnAdEvent("RewardAd", "OnAdLoaded", "p"); },
         "NONE//OnAdLoaded//p",
         {"all NONE ON_AD_LOADED p", "all NONE ON_AD_LOADED p"}},
        {[] { AdMgr::OnAdEvent("rewardAd", "OnAdRevenuePained", "p"); }, "REWARD////p", {"all REWARD NONE p"}},
        {[] { AdMgr::OnAdEvent(nullptr, nullptr, nullptr, nullptr); },
         "NONE////",
         {"all NONE NONE ", "all NONE NONE "}},
        // A value outside the kinds is no NONE: the catch-all hears it once, and the line shows its number.
        {[] { AdMgr::OnAdEvent(static_cast<AdType>(7), static_cast<AdEventType>(42), "q"); }, "7////q", {"all 7 42 q"}},
        {[] { AdMgr::OnAdEvent("nativeAd", AdEventType::ON_AD_CLICKED, "r"); },
         "NATIVE//OnAdClicked//r",
         {"all NATIVE ON_AD_CLICKED r"}},
        {[] { AdMgr::OnAdEvent(AdType::BANNER, "OnAdImpression", "s", "ignored"); },
         "BANNER//OnAdImpression//s",
         {"all BANNER ON_AD_IMPRESSION s"}},
    };
    for (const Case& c : cases) {
        console.Clear();
        heard.clear();
        c.send();
        EXPECT_THAT(console.Texts(), ElementsAre(kLine + c.line)) << c.line;
        EXPECT_EQ(heard, c.heard) << c.line;
    }
}

TEST_F(AdMgrTest, APlaceIdIsLoggedWithItsTokenMaskedAndDeliveredAsItCame) {
    Listener all = Make("all");
    AdMgr::AddListener(AdType::NONE, all.Delegate());
    AdMgr::OnAdEvent(AdType::REWARD, AdEventType::ON_AD_LOADED, R"({"token":"tok-secret"})");
    EXPECT_THAT(console.Texts(), ElementsAre(std::string(kLine) + R"(REWARD//OnAdLoaded//{"token":"******"})"));
    EXPECT_THAT(heard, ElementsAre(R"(all REWARD ON_AD_LOADED {"token":"tok-secret"})"));
}

TEST_F(AdMgrTest, WithoutCallbacksTheLineIsStillWritten) {
    AdMgr::OnAdEvent(AdType::INTER, AdEventType::ON_AD_CLOSED, "p");
    EXPECT_THAT(console.Texts(), ElementsAre(std::string(kLine) + "INTER//OnAdClosed//p"));
}

TEST_F(AdMgrTest, TheListenerTableAddsRemovesTheMostRecentRegistrationAndClears) {
    Listener a = Make("a");
    Listener b = Make("b");
    Listener all = Make("all");
    AdMgr::AddListener(AdType::NONE, all.Delegate());
    const auto send = [this] {
        heard.clear();
        AdMgr::OnAdEvent(AdType::REWARD, AdEventType::ON_AD_SHOWED, "p");
        return heard;
    };

    // The only callback removed: the kind's events reach the catch-all alone; adding again works.
    AdMgr::AddListener(AdType::REWARD, a.Delegate());
    AdMgr::RemoveListener(AdType::REWARD, a.Delegate());
    EXPECT_THAT(send(), ElementsAre("all REWARD ON_AD_SHOWED p"));
    AdMgr::AddListener(AdType::REWARD, a.Delegate());
    EXPECT_THAT(send(), ElementsAre("a REWARD ON_AD_SHOWED p", "all REWARD ON_AD_SHOWED p"));

    // Twice added runs twice; a removal takes out the most recent one, so the order left is (a, b).
    AdMgr::AddListener(AdType::REWARD, b.Delegate());
    AdMgr::AddListener(AdType::REWARD, a.Delegate());
    EXPECT_THAT(send(), ElementsAre("a REWARD ON_AD_SHOWED p", "b REWARD ON_AD_SHOWED p", "a REWARD ON_AD_SHOWED p",
                                    "all REWARD ON_AD_SHOWED p"));
    AdMgr::RemoveListener(AdType::REWARD, a.Delegate());
    EXPECT_THAT(send(), ElementsAre("a REWARD ON_AD_SHOWED p", "b REWARD ON_AD_SHOWED p", "all REWARD ON_AD_SHOWED p"));

    // Removal from another kind, or from a kind without an entry, leaves this kind alone.
    AdMgr::RemoveListener(AdType::BANNER, a.Delegate());
    AdMgr::RemoveListener(AdType::INTER, b.Delegate());
    AdMgr::ClearListener(AdType::NATIVE);
    EXPECT_THAT(send(), ElementsAre("a REWARD ON_AD_SHOWED p", "b REWARD ON_AD_SHOWED p", "all REWARD ON_AD_SHOWED p"));

    AdMgr::ClearListener(AdType::REWARD);
    EXPECT_THAT(send(), ElementsAre("all REWARD ON_AD_SHOWED p"));
    AdMgr::AddListener(AdType::REWARD, b.Delegate());
    EXPECT_THAT(send(), ElementsAre("b REWARD ON_AD_SHOWED p", "all REWARD ON_AD_SHOWED p"));
}

TEST_F(AdMgrTest, ChangesMadeDuringADeliveryApplyFromTheNextStep) {
    Listener late = Make("late");
    Listener doomed = Make("doomed");
    Listener all = Make("all");
    Listener second = Make("second");
    bool changed = false;
    AdMgr::AddListener(AdType::REWARD, [&](const YAdCallBack&) {
        if (!changed) {
            changed = true;
            AdMgr::AddListener(AdType::NONE, late.Delegate());
            AdMgr::RemoveListener(AdType::REWARD, doomed.Delegate());
        }
    });
    AdMgr::AddListener(AdType::REWARD, doomed.Delegate());
    // Clearing the catch-all list while it runs leaves the rest of that step running.
    AdMgr::AddListener(AdType::NONE, [](const YAdCallBack&) { AdMgr::ClearListener(AdType::NONE); });
    AdMgr::AddListener(AdType::NONE, all.Delegate());

    AdMgr::OnAdEvent(AdType::REWARD, AdEventType::ON_AD_CLOSED, "1");
    EXPECT_THAT(heard,
                ElementsAre("doomed REWARD ON_AD_CLOSED 1", "all REWARD ON_AD_CLOSED 1", "late REWARD ON_AD_CLOSED 1"));
    heard.clear();
    AdMgr::OnAdEvent(AdType::REWARD, AdEventType::ON_AD_CLOSED, "2");
    EXPECT_THAT(heard, IsEmpty());

    // An event of kind NONE: a callback added by the first catch-all step runs in the second.
    AdMgr::AddListener(AdType::NONE, [&](const YAdCallBack&) {
        if (heard.empty()) {
            AdMgr::AddListener(AdType::NONE, second.Delegate());
        }
        heard.push_back("first");
    });
    AdMgr::OnAdEvent(AdType::NONE, AdEventType::ON_AD_LOADING, "3");
    EXPECT_THAT(heard, ElementsAre("first", "first", "second NONE ON_AD_LOADING 3"));
}

TEST_F(AdMgrTest, ACallbackThatThrowsEndsTheDeliveryAndTheErrorLeavesOnAdEvent) {
    Listener after = Make("after");
    Listener all = Make("all");
    const YAdDelegate thrower([](const YAdCallBack&) { throw std::runtime_error("listener failed"); });
    AdMgr::AddListener(AdType::BANNER, thrower);
    AdMgr::AddListener(AdType::BANNER, after.Delegate());
    AdMgr::AddListener(AdType::NONE, all.Delegate());
    EXPECT_THROW(AdMgr::OnAdEvent(AdType::BANNER, AdEventType::ON_AD_SHOWED, "p"), std::runtime_error);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(console.Texts(), ElementsAre(std::string(kLine) + "BANNER//OnAdShowed//p"));

    AdMgr::RemoveListener(AdType::BANNER, thrower);
    AdMgr::OnAdEvent(AdType::BANNER, AdEventType::ON_AD_SHOWED, "p");
    EXPECT_THAT(heard, ElementsAre("after BANNER ON_AD_SHOWED p", "all BANNER ON_AD_SHOWED p"));
}

TEST_F(AdMgrTest, DoInitReportsSuccessInsideTheCallEveryTime) {
    std::vector<std::string> calls;
    AdMgr::OnAdInit().Add([&calls] { calls.push_back(AdMgr::isAdInit ? "first, ready" : "first, not ready"); });
    AdMgr::OnAdInit().Add([&calls] { calls.push_back("second"); });
    EXPECT_FALSE(AdMgr::isAdInit);
    AdMgr::INSTANCE().DoInit();
    EXPECT_THAT(calls, ElementsAre("first, ready", "second"));
    AdMgr::OnAdInit().Add([&calls] { calls.push_back("late"); });
    EXPECT_THAT(calls, ElementsAre("first, ready", "second")) << "no replay of a past success";
    AdMgr::INSTANCE().DoInit();
    EXPECT_THAT(calls, ElementsAre("first, ready", "second", "first, ready", "second", "late"));
    EXPECT_TRUE(AdMgr::isAdInit);
    EXPECT_THAT(console.Texts(), IsEmpty());
}

TEST_F(AdMgrTest, StartUpConfiguresTheBackEndThenInitialisesAdsBeforeThePostInitListeners) {
    struct TestAdConfig : AdConfig {};
    Engine::SimulatedDevice::Install({});
    std::vector<std::string> order;
    AdMgr::OnAdInit().Add([&order] { order.push_back("ads ready"); });
    Common::NativeMgr::OnPostInit([&order] { order.push_back("post init"); });
    Common::NativeMgr::DoInjectConfig(std::make_shared<TestAdConfig>());
    Common::NativeMgr::Init();
    EXPECT_THAT(order, ElementsAre("ads ready", "post init"));
    EXPECT_TRUE(AdMgr::isAdInit);
}

// Requests a test back end records, so forwarding shows.
struct RecordingBackEnd : IMainAdMgr {
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void Record(std::string call, const Engine::NullableString& id) {
        Calls().push_back(call + (id.IsNull() ? " null" : " '" + id.Value() + "'"));
    }
    AdPlatformType GetAdPlatformType() const override { return AdPlatformType::NONE; }
    void DoInit() override { Calls().push_back("DoInit"); }
    void DoConfig(std::shared_ptr<AdConfig> config) override {
        Calls().push_back(config ? "DoConfig" : "DoConfig null");
    }
    void LoadRewardAd(const Engine::NullableString& id) override { Record("LoadRewardAd", id); }
    void ShowRewardAd(const Engine::NullableString& id) override { Record("ShowRewardAd", id); }
    void LoadBannerAd(const Engine::NullableString& id) override { Record("LoadBannerAd", id); }
    void ShowBannerAd(const Engine::NullableString& id) override { Record("ShowBannerAd", id); }
    void HideBannerAd(const Engine::NullableString& id) override { Record("HideBannerAd", id); }
    void LoadInterAd(const Engine::NullableString& id) override { Record("LoadInterAd", id); }
    void ShowInterAd(const Engine::NullableString& id) override { Record("ShowInterAd", id); }
    void LoadNativeAd(const Engine::NullableString& id) override { Record("LoadNativeAd", id); }
    void ShowNativeAd(const Engine::NullableString& id) override { Record("ShowNativeAd", id); }
    void HideNativeAd(const Engine::NullableString& id) override { Record("HideNativeAd", id); }
    bool IsLoad(const Engine::NullableString& id) override {
        Record("IsLoad", id);
        return id == "loaded";
    }
};

// A back end of another network, which the manager never uses.
struct OtherNetworkBackEnd : RecordingBackEnd {
    AdPlatformType GetAdPlatformType() const override { return AdPlatformType::ADMOB; }
    void DoInit() override { Calls().push_back("ADMOB DoInit"); }
};

void RequestEverything(AdMgr& ads) {
    ads.DoConfig(nullptr);
    ads.DoInit();
    ads.LoadRewardAd("r");
    ads.ShowRewardAd("r");
    ads.LoadBannerAd("b");
    ads.ShowBannerAd("b");
    ads.HideBannerAd("b");
    ads.LoadInterAd("i");
    ads.ShowInterAd(nullptr);
    ads.LoadNativeAd("n");
    ads.ShowNativeAd("n");
    ads.HideNativeAd("");
}

TEST_F(AdMgrTest, RequestsGoUnchangedToTheBackEndUnderNoneAndItsAnswersComeBack) {
    RecordingBackEnd::Calls().clear();
    SdkRegistrations::SetAdBackEndsForTests({Registered<IMainAdMgr, OtherNetworkBackEnd>("OtherNetworkBackEnd"),
                                             Registered<IMainAdMgr, RecordingBackEnd>("RecordingBackEnd")});
    AdMgr& ads = AdMgr::INSTANCE();
    EXPECT_EQ(ads.GetAdPlatformType(), AdPlatformType::NONE);
    RequestEverything(ads);
    EXPECT_TRUE(ads.IsLoad("loaded"));
    EXPECT_FALSE(ads.IsLoad(nullptr));
    EXPECT_THAT(RecordingBackEnd::Calls(),
                ElementsAre("DoConfig null", "DoInit", "LoadRewardAd 'r'", "ShowRewardAd 'r'", "LoadBannerAd 'b'",
                            "ShowBannerAd 'b'", "HideBannerAd 'b'", "LoadInterAd 'i'", "ShowInterAd null",
                            "LoadNativeAd 'n'", "ShowNativeAd 'n'", "HideNativeAd ''", "IsLoad 'loaded'",
                            "IsLoad null"));
    EXPECT_FALSE(AdMgr::isAdInit) << "only the back end reports success";
}

TEST_F(AdMgrTest, WithoutABackEndRequestsDoNothingAndIsLoadAnswersFalse) {
    SdkRegistrations::SetAdBackEndsForTests({});
    Listener all = Make("all");
    AdMgr::AddListener(AdType::NONE, all.Delegate());
    int ready = 0;
    AdMgr::OnAdInit().Add([&ready] { ++ready; });
    RequestEverything(AdMgr::INSTANCE());
    EXPECT_FALSE(AdMgr::INSTANCE().IsLoad("r"));
    EXPECT_THAT(console.Texts(), IsEmpty());
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(AdMgr::isAdInit);

    // Events still arrive, from the native side for one.
    AdMgr::OnAdEvent(AdType::REWARD, AdEventType::ON_AD_LOADED, "r");
    EXPECT_THAT(heard, ElementsAre("all REWARD ON_AD_LOADED r"));
}

TEST_F(AdMgrTest, TwoBackEndsUnderOneKeyMakeTheManagerUnusable) {
    SdkRegistrations::SetAdBackEndsForTests({Registered<IMainAdMgr, EditorAdMgr>("EditorAdMgr"),
                                             Registered<IMainAdMgr, RecordingBackEnd>("RecordingBackEnd")});
    const std::function<void()> uses[] = {
        [] { AdMgr::INSTANCE(); },
        [] { AdMgr::AddListener(AdType::REWARD, [](const YAdCallBack&) {}); },
        [] { AdMgr::OnAdEvent(AdType::REWARD, AdEventType::ON_AD_LOADED, "p"); },
        [] { AdMgr::OnAdInitSuccess(); },
        [] { AdMgr::INSTANCE(); },
    };
    for (const auto& use : uses) {
        try {
            use();
            ADD_FAILURE() << "the manager was usable";
        } catch (const Engine::ArgumentException& error) {
            EXPECT_EQ(error.Message(), "An item with the same key has already been added. Key: -1 (RecordingBackEnd)");
        }
    }
    EXPECT_THAT(console.Texts(), IsEmpty());
    EXPECT_FALSE(AdMgr::isAdInit);
}

} // namespace
} // namespace SDK::Ad
