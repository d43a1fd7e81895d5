#pragma once

#include <cstdint>

namespace SDK {

// The kind of a configuration record, and the key NativeMgr registers records under.
enum class YConfigType : std::int32_t { INIT = 0, AD = 1, EVENT = 2, LOGIN = 3 };

} // namespace SDK
