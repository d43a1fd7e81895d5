#pragma once

#include <string_view>

namespace SDK::Ad {

// Key names of the settings shared by the ad networks, for AdPlatformConfig::keyValue.
class AdPlatformConstant {
public:
    static constexpr std::string_view COMMON_APP_ID = "common_app_id";
    static constexpr std::string_view COMMON_APP_KEY = "common_app_key";
    static constexpr std::string_view COMMON_APP_NAME = "common_app_name";
    static constexpr std::string_view COMMON_TEST_DEVICE = "common_test_device";
    static constexpr std::string_view MAX_OVERSEA_USER_ID = "max_oversea_user_id";
};

} // namespace SDK::Ad
