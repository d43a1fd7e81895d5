#pragma once

#include "corvane/sdk/ad/AdPlatformType.h"

namespace SDK {

// An ad back end, registered under the network it serves.
class IMainAdMgr {
public:
    virtual ~IMainAdMgr() = default;
    virtual AdPlatformType GetAdPlatformType() const = 0;
};

} // namespace SDK
