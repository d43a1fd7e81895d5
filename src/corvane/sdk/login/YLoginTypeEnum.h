#pragma once

#include <cstdint>

namespace SDK::Login {

// A login provider.
enum class YLoginTypeEnum : std::int32_t { DEFAULT = 0, FACEBOOK = 1, GOOGLE = 2, TWITTER = 3 };

} // namespace SDK::Login
