#pragma once

#include "corvane/sdk/ad/YAdCallBack.h"
#include "engine/base/Delegate.h"

namespace SDK::Ad {

// An ad listener. The record lives only for the call; a listener that keeps it copies it.
using YAdDelegate = Engine::Delegate<void(const YAdCallBack&)>;

} // namespace SDK::Ad
