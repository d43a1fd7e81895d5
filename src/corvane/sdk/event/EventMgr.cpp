#include "corvane/sdk/event/EventMgr.h"

#include "corvane/sdk/common/YLogger.h"

namespace SDK::Event {

EventMgr& EventMgr::INSTANCE() {
    static EventMgr instance;
    return instance;
}

void EventMgr::DoInit() {
    Common::YLogger::Log("EventMgr DoInit");
}

} // namespace SDK::Event
