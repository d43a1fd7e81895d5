/*
 * Translates between ad kinds and their native names through a table ordered by enum value.
 */
#include "corvane/sdk/ad/AdTypeHelper.h"

#include "corvane/sdk/ad/AdConstants.h"
#include "corvane/sdk/common/EnableFlag.h"

#include <array>

namespace SDK::Ad {
namespace {

// Each kind's value is its 1-based place here.
constexpr std::array<std::string_view, 4> kNames{AdConstants::AD_TYPE_REWARD, AdConstants::AD_TYPE_INTER,
                                                 AdConstants::AD_TYPE_BANNER, AdConstants::AD_TYPE_NATIVE};

} // namespace

std::string_view AdTypeHelper::GetAdName(AdType type) {
    // INTER, 2, reads kNames[1], interstitialAd; NONE and negative values fail the range test and
    // give an empty name.
    const auto place = static_cast<std::size_t>(type);
    return place >= 1 && place <= kNames.size() ? kNames[place - 1] : std::string_view();
}

AdType AdTypeHelper::GetTypeWithName(std::string_view name) {
    const std::int32_t place = EnableFlag::LayerOf(name, kNames);
    // An unmatched name becomes NONE, the kind under which catch-all listeners are kept.
    return place < 1 ? AdType::NONE : static_cast<AdType>(place);
}

} // namespace SDK::Ad
