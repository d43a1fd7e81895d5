/*
 * Decodes the optional features packed into OTHER_ENABLE_FLAG and turns the record into the JSON
 * tree that NativeMgr sends to the native SDK.
 */
#include "corvane/sdk/common/NativeInitConfig.h"

#include "corvane/sdk/common/EnableFlag.h"
#include "corvane/sdk/common/SDKNameConstant.h"
#include "corvane/utils/json/JsonMapping.h"

namespace SDK {

// Looks only at the flag bit; RY_TRACKING_APP_ID may still be empty when this is true.
bool NativeInitConfig::IsReYunEnable() const {
    return EnableFlag::IsEnabled(OTHER_ENABLE_FLAG, SDKNameConstantHelper::GetSDKNameLayer(SDKNameConstant::RE_YUN));
}

bool NativeInitConfig::IsDeepConversionEnable() const {
    return EnableFlag::IsEnabled(OTHER_ENABLE_FLAG,
                                 SDKNameConstantHelper::GetSDKNameLayer(SDKNameConstant::DEEP_CONVERSION));
}

bool NativeInitConfig::IsAppFlyerEnable() const {
    return EnableFlag::IsEnabled(OTHER_ENABLE_FLAG, SDKNameConstantHelper::GetSDKNameLayer(SDKNameConstant::APP_FLYER));
}

bool NativeInitConfig::IsAntiAddictionEnable() const {
    return EnableFlag::IsEnabled(OTHER_ENABLE_FLAG,
                                 SDKNameConstantHelper::GetSDKNameLayer(SDKNameConstant::ANTI_ADDICTION));
}

// Replaces the base version, which would answer an empty object. JsonFields is static, so a
// derived record with fields of its own must override this again to have them written.
Corvane::Utils::Json NativeInitConfig::ToJsonTree() const {
    return Corvane::Utils::JsonMapping::Write(*this, Corvane::Utils::JsonMapping::NullMembers::Skip);
}

} // namespace SDK
