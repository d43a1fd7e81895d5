/*
 * Finds an optional SDK's layer from its place in a fixed array: "AppFlyer" stands third and gives
 * 3. A new name belongs at the end, or existing layers shift.
 */
#include "corvane/sdk/common/SDKNameConstant.h"

#include "corvane/sdk/common/EnableFlag.h"

#include <array>

namespace SDK {

std::int32_t SDKNameConstantHelper::GetSDKNameLayer(std::string_view sdkName) {
    static constexpr std::array<std::string_view, 4> kLayers{SDKNameConstant::RE_YUN, SDKNameConstant::DEEP_CONVERSION,
                                                             SDKNameConstant::APP_FLYER,
                                                             SDKNameConstant::ANTI_ADDICTION};
    return EnableFlag::LayerOf(sdkName, kLayers);
}

} // namespace SDK
