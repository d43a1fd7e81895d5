#pragma once

#include "corvane/sdk/event/IEventMgr.h"

namespace SDK {

// An analytics back end: what the analytics manager's registration picks up (see SdkRegistrations).
class IMainEventMgr : public IEventMgr {};

} // namespace SDK
