/*
 * Translates between ad events and their native names through one table whose order follows the
 * enum values.
 */
#include "corvane/sdk/ad/AdEventTypeHelper.h"

#include "corvane/sdk/ad/AdConstants.h"
#include "corvane/sdk/common/EnableFlag.h"

#include <array>

namespace SDK::Ad {
namespace {

// Each event's value is its 1-based place here.
constexpr std::array<std::string_view, 10> kNames{
    AdConstants::OnAdRewarded,   AdConstants::OnAdLoading,      AdConstants::OnAdClosed, AdConstants::OnAdShowed,
    AdConstants::OnAdShowFailed, AdConstants::OnAdClicked,      AdConstants::OnAdLoaded, AdConstants::OnAdLoadFailed,
    AdConstants::OnAdImpression, AdConstants::onAdRevenuePained};

} // namespace

std::string_view AdEventTypeHelper::GetEventName(AdEventType type) {
    // A negative value becomes a huge size_t and fails the upper bound, while NONE, 0, fails the
    // lower one. ON_AD_CLOSED, 3, reads kNames[2].
    const auto place = static_cast<std::size_t>(type);
    return place >= 1 && place <= kNames.size() ? kNames[place - 1] : std::string_view();
}

AdEventType AdEventTypeHelper::GetEventTypeWithName(std::string_view name) {
    // The place counts from 1, so it casts directly to the event.
    const std::int32_t place = EnableFlag::LayerOf(name, kNames);
    return place < 1 ? AdEventType::NONE : static_cast<AdEventType>(place);
}

} // namespace SDK::Ad
