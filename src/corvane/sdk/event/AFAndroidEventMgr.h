#pragma once

#include "corvane/sdk/event/AFPlatformEventMgr.h"

namespace SDK::Event {

// The attribution service on Android: the platform AFEventMgr forwards to.
class AFAndroidEventMgr final : public AFPlatformEventMgr {};

} // namespace SDK::Event
