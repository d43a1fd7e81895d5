/*
 * Finds a login provider's layer from its place in a fixed array: "GOOGLE" stands second and gives
 * 2, so reordering the array changes the layers.
 */
#include "corvane/sdk/common/SDKLoginConstant.h"

#include "corvane/sdk/common/EnableFlag.h"

#include <array>

namespace SDK {

std::int32_t SDKLoginConstantHelper::GetSDKNameLayer(std::string_view sdkName) {
    static constexpr std::array<std::string_view, 3> kLayers{SDKLoginConstant::FACEBOOK, SDKLoginConstant::GOOGLE,
                                                             SDKLoginConstant::TWITTER};
    return EnableFlag::LayerOf(sdkName, kLayers);
}

} // namespace SDK
