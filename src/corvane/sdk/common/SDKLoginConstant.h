#pragma once

#include <cstdint>
#include <string_view>

namespace SDK {

// The names of the login providers, whose layers give their bits in LOGIN_ENABLE_FLAG.
class SDKLoginConstant {
public:
    static constexpr std::string_view FACEBOOK = "Facebook";
    static constexpr std::string_view GOOGLE = "GOOGLE";
    static constexpr std::string_view TWITTER = "TWITTER";
};

class SDKLoginConstantHelper {
public:
    // 1 to 3 in the order above; -1 for any other text.
    static std::int32_t GetSDKNameLayer(std::string_view sdkName);
};

} // namespace SDK
