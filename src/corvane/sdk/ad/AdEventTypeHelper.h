#pragma once

#include "corvane/sdk/ad/AdEventType.h"

#include <string_view>

namespace SDK::Ad {

// Ad events and the names native messages give them ("OnAdShowed", ..., "onAdRevenuePained").
class AdEventTypeHelper {
public:
    // "" for NONE and for any value outside the events.
    static std::string_view GetEventName(AdEventType type);
    // Exact and case-sensitive; NONE for any other text.
    static AdEventType GetEventTypeWithName(std::string_view name);
};

} // namespace SDK::Ad
