/*
 * Drives the ad manager over the framework's own ad back end and checks both what listeners hear
 * and what the console shows. The fixture registers a catch-all listener that turns an event into
 * one line of text, and the tests compare those lines and the captured console with expected text.
 * A flag raised around a request lets the listener mark an event that arrives outside the call, so
 * a late answer fails the comparison.
 */
#include "corvane/sdk/ad/EditorAdMgr.h"

#include "corvane/sdk/ad/AdMgr.h"
#include "corvane/sdk/common/SdkRegistrations.h"
#include "engine/base/Console.h"
#include "support/StaticsFixture.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SDK::Ad {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EditorAdMgrTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // Listening under NONE hears ads of the other kinds too, so one listener serves the whole
        // table. With inCall false a reward load would be kept as "after the call: REWARD
        // ON_AD_LOADED x", which matches no expected entry.
        AdMgr::AddListener(AdType::NONE, [this](const YAdCallBack& callBack) {
            heard.push_back((inCall ? "" : "after the call: ") + Engine::ToText(callBack.adType) + " " +
                            Engine::ToText(callBack.eventType) + " " + callBack.adPlaceId.Value());
        });
    }

    Engine::ConsoleCapture console;
    std::vector<std::string> heard;
    bool inCall = false;
};

TEST_F(EditorAdMgrTest, TheFrameworksOneBackEndIsTheSimulatedOneUnderNone) {
    const RegistrationTable<IMainAdMgr>& table = SdkRegistrations::AdBackEnds();
    ASSERT_EQ(table.size(), 1U);
    EXPECT_EQ(table[0].name, "EditorAdMgr");
    const std::shared_ptr<IMainAdMgr> backEnd = table[0].create();
    EXPECT_NE(dynamic_cast<EditorAdMgr*>(backEnd.get()), nullptr);
    EXPECT_EQ(backEnd->GetAdPlatformType(), AdPlatformType::NONE);
}

TEST_F(EditorAdMgrTest, EachRequestIsAnsweredInsideTheCallWithASuccessfulAdsEvents) {
    using Request = void (AdMgr::*)(const Engine::NullableString&);
    struct Case {
        Request request;
        std::vector<std::string> heard;
        std::vector<std::string> lines;
    };
    // A banner show stops at ON_AD_SHOWED and waits for the hide request to close it, while
    // reward, interstitial and native shows run through to ON_AD_CLOSED by themselves. Hiding a
    // native ad reports a close of its own.
    const Case cases[] = {
        {&AdMgr::LoadRewardAd, {"REWARD ON_AD_LOADED x"}, {"REWARD//OnAdLoaded//x"}},
        {&AdMgr::ShowRewardAd,
         {"REWARD ON_AD_SHOWED x", "REWARD ON_AD_REWARDED x", "REWARD ON_AD_CLOSED x"},
         {"REWARD//OnAdShowed//x", "REWARD//OnAdRewarded//x", "REWARD//OnAdClosed//x"}},
        {&AdMgr::LoadBannerAd, {"BANNER ON_AD_LOADED x"}, {"BANNER//OnAdLoaded//x"}},
        {&AdMgr::ShowBannerAd, {"BANNER ON_AD_SHOWED x"}, {"BANNER//OnAdShowed//x"}},
        {&AdMgr::HideBannerAd, {"BANNER ON_AD_CLOSED x"}, {"BANNER//OnAdClosed//x"}},
        {&AdMgr::LoadInterAd, {"INTER ON_AD_LOADED x"}, {"INTER//OnAdLoaded//x"}},
        {&AdMgr::ShowInterAd,
         {"INTER ON_AD_SHOWED x", "INTER ON_AD_CLOSED x"},
         {"INTER//OnAdShowed//x", "INTER//OnAdClosed//x"}},
        {&AdMgr::LoadNativeAd, {"NATIVE ON_AD_LOADED x"}, {"NATIVE//OnAdLoaded//x"}},
        {&AdMgr::ShowNativeAd,
         {"NATIVE ON_AD_SHOWED x", "NATIVE ON_AD_CLOSED x"},
         {"NATIVE//OnAdShowed//x", "NATIVE//OnAdClosed//x"}},
        {&AdMgr::HideNativeAd, {"NATIVE ON_AD_CLOSED x"}, {"NATIVE//OnAdClosed//x"}},
    };
    for (const Case& c : cases) {
        // The rows share one fixture, so both records must be emptied or a row would also see the
        // events of the rows before it.
        heard.clear();
        console.Clear();
        inCall = true;
        (AdMgr::INSTANCE().*c.request)("x");
        inCall = false;
        // The first expected line labels the row on failure, because a member pointer prints
        // nothing readable.
        EXPECT_EQ(heard, c.heard) << c.lines.front();
        std::vector<std::string> lines;
        for (const std::string& line : c.lines) {
            lines.push_back("YSDK AdMgr =====> OnAdEvent: " + line);
        }
        EXPECT_EQ(console.Texts(), lines);
    }
}

TEST_F(EditorAdMgrTest, EveryPlacementIsLoadedAndConfigurationChangesNothing) {
    AdMgr& ads = AdMgr::INSTANCE();
    EXPECT_TRUE(ads.IsLoad("x"));
    EXPECT_TRUE(ads.IsLoad(""));
    EXPECT_TRUE(ads.IsLoad(nullptr));
    ads.DoConfig(nullptr);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(console.Texts(), IsEmpty());

    // A request without a place id still reports, with an empty one in the line.
    inCall = true;
    // The null place id reaches the listener as empty text, which leaves the trailing space here
    // and the trailing "//" in the console line.
    ads.ShowBannerAd(nullptr);
    EXPECT_THAT(heard, ElementsAre("BANNER ON_AD_SHOWED "));
    EXPECT_THAT(console.Texts(), ElementsAre("YSDK AdMgr =====> OnAdEvent: BANNER//OnAdShowed//"));
}

} // namespace
} // namespace SDK::Ad
