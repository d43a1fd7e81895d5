#pragma once

#include <string_view>

namespace SDK::Ad {

// The event names and ad kind names as texts, for logic that matches them itself.
class AdConstants {
public:
    static constexpr std::string_view OnAdRewarded = "OnAdRewarded";
    static constexpr std::string_view OnAdClosed = "OnAdClosed";
    static constexpr std::string_view OnAdShowed = "OnAdShowed";
    static constexpr std::string_view OnAdClicked = "OnAdClicked";
    static constexpr std::string_view OnAdLoaded = "OnAdLoaded";
    static constexpr std::string_view OnAdLoadFailed = "OnAdLoadFailed";
    static constexpr std::string_view OnAdImpression = "OnAdImpression";
    static constexpr std::string_view OnAdShowFailed = "OnAdShowFailed";
    // The one name with a lower-case first letter, as the native SDK sends it.
    static constexpr std::string_view onAdRevenuePained = "onAdRevenuePained";
    static constexpr std::string_view OnAdLoading = "OnAdLoading";

    static constexpr std::string_view AD_TYPE_REWARD = "rewardAd";
    static constexpr std::string_view AD_TYPE_BANNER = "bannerAd";
    static constexpr std::string_view AD_TYPE_INTER = "interstitialAd";
    static constexpr std::string_view AD_TYPE_NATIVE = "nativeAd";
};

} // namespace SDK::Ad
