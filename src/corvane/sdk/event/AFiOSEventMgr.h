#pragma once

#include "corvane/sdk/event/AFPlatformEventMgr.h"

namespace SDK::Event {

// The attribution service on iOS, the same as on Android; nothing in the bridge creates one.
class AFiOSEventMgr final : public AFPlatformEventMgr {};

} // namespace SDK::Event
