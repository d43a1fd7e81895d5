#pragma once

#include <cstdint>

namespace SDK {

// Offered to the game logic; the bridge itself goes by the names of SDKNameConstant and SDKLoginConstant.
enum class SDKNameEnum : std::int32_t { NONE = 0, RE_YUN = 1, DEEP_CONVERSION = 2, APP_FLYER = 3, ANTI_ADDICTION = 4 };
enum class SDKLoginEnum : std::int32_t { DEFAULT = 0, FACEBOOK = 1, GOOGLE = 2, TWITTER = 3 };
enum class IntegrationChannelEnum : std::int32_t { NONE = 0, CHINA = 1, OVER_SEA = 2 };

} // namespace SDK
