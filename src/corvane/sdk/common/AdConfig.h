/*
 * Fixes the kind of ad records to AD; derived records cannot override it.
 */
#pragma once

#include "corvane/sdk/common/ITyvoConfig.h"

namespace SDK {

class AdConfig : public ITyvoConfig {
public:
    YConfigType GetConfigType() const final { return YConfigType::AD; }

protected:
    AdConfig() = default;
};

} // namespace SDK
