#pragma once

#include "engine/base/NullableString.h"

namespace SDK::Ad {

// What an ad earned. No part of the bridge fills one in yet.
struct YAdRevenuePainedMsg {
    Engine::NullableString revenue;
    Engine::NullableString unitId;
};

} // namespace SDK::Ad
