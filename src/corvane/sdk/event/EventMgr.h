#pragma once

namespace SDK::Event {

// The analytics manager as far as start-up needs it. Main thread only.
class EventMgr {
public:
    static EventMgr& INSTANCE();

    void DoInit();
};

} // namespace SDK::Event
