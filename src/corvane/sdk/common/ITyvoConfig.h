#pragma once

#include "corvane/sdk/common/YConfigType.h"

namespace SDK {

// A configuration record the game logic hands to the bridge before start-up.
class ITyvoConfig {
public:
    virtual ~ITyvoConfig() = default;
    virtual YConfigType GetConfigType() const = 0;
};

} // namespace SDK
