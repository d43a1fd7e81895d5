#include "corvane/sdk/ad/AdConstants.h"
#include "corvane/sdk/ad/AdEventTypeHelper.h"
#include "corvane/sdk/ad/AdTypeHelper.h"

#include <initializer_list>
#include <string_view>

#include <gtest/gtest.h>

namespace SDK::Ad {
namespace {

// A value, the name the tables give it ("" for none) and the constant that should hold that name.
struct NameCase {
    int value;
    std::string_view name;
    std::string_view constant;
};

// Every named value reads back from its name; any other value has the empty name, and the empty
// name and every near miss read as NONE.
template <class Enum>
void CheckNames(std::initializer_list<NameCase> cases, std::initializer_list<std::string_view> nearMisses,
                std::string_view (*nameOf)(Enum), Enum (*valueOf)(std::string_view)) {
    for (const NameCase& c : cases) {
        const auto value = static_cast<Enum>(c.value);
        EXPECT_EQ(nameOf(value), c.name) << c.value;
        EXPECT_EQ(c.constant, c.name) << c.value;
        EXPECT_EQ(valueOf(c.name), c.name.empty() ? Enum::NONE : value) << c.value;
    }
    for (const std::string_view text : nearMisses) {
        EXPECT_EQ(valueOf(text), Enum::NONE) << text;
    }
}

TEST(AdNamesTest, EveryAdKindHasItsNameAndNamesMatchOnlyExactly) {
    CheckNames<AdType>({{0, "", ""},
                        {1, "rewardAd", AdConstants::AD_TYPE_REWARD},
                        {2, "interstitialAd", AdConstants::AD_TYPE_INTER},
                        {3, "bannerAd", AdConstants::AD_TYPE_BANNER},
                        {4, "nativeAd", AdConstants::AD_TYPE_NATIVE},
                        {-1, "", ""},
                        {5, "", ""}},
                       {"RewardAd", "rewardad", "rewardAd ", "reward", "REWARD", "interAd"}, &AdTypeHelper::GetAdName,
                       &AdTypeHelper::GetTypeWithName);
}

TEST(AdNamesTest, EveryEventHasItsNameAndOnlyTheLowerCaseRevenueNameIsOne) {
    CheckNames<AdEventType>({{0, "", ""},
                             {1, "OnAdRewarded", AdConstants::OnAdRewarded},
                             {2, "OnAdLoading", AdConstants::OnAdLoading},
                             {3, "OnAdClosed", AdConstants::OnAdClosed},
                             {4, "OnAdShowed", AdConstants::OnAdShowed},
                             {5, "OnAdShowFailed", AdConstants::OnAdShowFailed},
                             {6, "OnAdClicked", AdConstants::OnAdClicked},
                             {7, "OnAdLoaded", AdConstants::OnAdLoaded},
                             {8, "OnAdLoadFailed", AdConstants::OnAdLoadFailed},
                             {9, "OnAdImpression", AdConstants::OnAdImpression},
                             {10, "onAdRevenuePained", AdConstants::onAdRevenuePained},
                             {-1, "", ""},
                             {11, "", ""}},
                            {"OnAdRevenuePained", "onAdLoaded", "OnAdShow", "OnAdLoaded ", "ON_AD_LOADED"},
                            &AdEventTypeHelper::GetEventName, &AdEventTypeHelper::GetEventTypeWithName);
}

} // namespace
} // namespace SDK::Ad
