#pragma once

#include "corvane/sdk/ad/AdType.h"

#include <string_view>

namespace SDK::Ad {

// Ad kinds and the names native messages give them: "rewardAd", "interstitialAd", "bannerAd",
// "nativeAd".
class AdTypeHelper {
public:
    // "" for NONE and for any value outside the kinds.
    static std::string_view GetAdName(AdType type);
    // Exact and case-sensitive; NONE for any other text.
    static AdType GetTypeWithName(std::string_view name);
};

} // namespace SDK::Ad
