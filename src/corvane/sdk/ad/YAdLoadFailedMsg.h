#pragma once

#include "engine/base/NullableString.h"

#include <cstdint>

namespace SDK::Ad {

// Why an ad failed to load. No part of the bridge fills one in yet.
struct YAdLoadFailedMsg {
    std::int32_t code = 0;
    Engine::NullableString msg;
};

} // namespace SDK::Ad
