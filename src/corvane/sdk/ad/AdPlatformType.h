#pragma once

#include <cstdint>

namespace SDK {

// An ad network: the key of the ad back ends and of the ad configuration records.
enum class AdPlatformType : std::int32_t {
    NONE = -1,
    ADMOB = 0,
    FACEBOOK = 1,
    MAX = 2,
    PANGLE = 3,
    ENGINE_ADS = 4,
    VUNGLE = 5,
    APPLOVIN = 6,
    MTG = 7,
    GDT = 8,
    TOPON = 9,
    TRADPLUS = 10,
    MOPUB = 11,
    MSDK = 12,
};

} // namespace SDK
