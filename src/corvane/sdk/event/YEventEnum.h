/*
 * Numbers the kinds of YEventData in 32 bits, defaulting there to Common.
 */
#pragma once

#include <cstdint>

namespace SDK::Event {

enum class YEventEnum : std::int32_t { Common = 0, Attribute = 1, Login = 2, LoginOut = 3 };

} // namespace SDK::Event
