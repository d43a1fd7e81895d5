#pragma once

#include <cstdint>
#include <string_view>

namespace SDK {

// The names of the optional native SDKs, whose layers give their bits in OTHER_ENABLE_FLAG.
class SDKNameConstant {
public:
    static constexpr std::string_view RE_YUN = "热云";
    static constexpr std::string_view DEEP_CONVERSION = "深度转化";
    static constexpr std::string_view APP_FLYER = "AppFlyer";
    static constexpr std::string_view ANTI_ADDICTION = "防沉迷";
};

class SDKNameConstantHelper {
public:
    // 1 to 4 in the order above; -1 for any other text.
    static std::int32_t GetSDKNameLayer(std::string_view sdkName);
};

} // namespace SDK
