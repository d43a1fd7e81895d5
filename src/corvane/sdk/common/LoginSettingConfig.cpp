/*
 * Tells which login providers are switched on: a provider's name gives its layer, and the layer
 * picks one bit of LOGIN_ENABLE_FLAG. Layer 3, for example, tests 2^2 = 4, so a flag of 5 enables
 * layers 1 and 3 but not 2.
 */
#include "corvane/sdk/common/LoginSettingConfig.h"

#include "corvane/sdk/common/EnableFlag.h"
#include "corvane/sdk/common/SDKLoginConstant.h"

namespace SDK {

bool LoginSettingConfig::IsFBLoginEnable() const {
    return EnableFlag::IsEnabled(LOGIN_ENABLE_FLAG,
                                 SDKLoginConstantHelper::GetSDKNameLayer(SDKLoginConstant::FACEBOOK));
}

bool LoginSettingConfig::IsGoogleLoginEnable() const {
    return EnableFlag::IsEnabled(LOGIN_ENABLE_FLAG, SDKLoginConstantHelper::GetSDKNameLayer(SDKLoginConstant::GOOGLE));
}

bool LoginSettingConfig::IsTwitterLoginEnable() const {
    return EnableFlag::IsEnabled(LOGIN_ENABLE_FLAG, SDKLoginConstantHelper::GetSDKNameLayer(SDKLoginConstant::TWITTER));
}

// With a flag of 0 all three tests fail and this is false.
bool LoginSettingConfig::IsLoginEnable() const {
    return IsFBLoginEnable() || IsTwitterLoginEnable() || IsGoogleLoginEnable();
}

} // namespace SDK
