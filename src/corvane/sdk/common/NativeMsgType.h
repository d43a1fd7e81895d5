#pragma once

#include <cstdint>

namespace SDK::Common {

// The kind of a native message, told by its tag.
enum class NativeMsgType : std::int32_t { INVALID = 0, AD = 1, LOGIN = 2, ANTI_ADDICTION = 3 };

} // namespace SDK::Common
