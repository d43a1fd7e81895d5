#pragma once

#include "corvane/sdk/ad/IAdMgr.h"

namespace SDK {

// An ad back end, registered under the network it serves (GetAdPlatformType).
class IMainAdMgr : public Ad::IAdMgr {};

} // namespace SDK
