/*
 * Fixes the kind of analytics records to EVENT; derived records cannot override it.
 */
#pragma once

#include "corvane/sdk/common/ITyvoConfig.h"

namespace SDK {

class EventConfig : public ITyvoConfig {
public:
    YConfigType GetConfigType() const final { return YConfigType::EVENT; }

protected:
    EventConfig() = default;
};

} // namespace SDK
