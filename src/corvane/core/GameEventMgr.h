#pragma once

#include "corvane/core/AnyDelegate.h"
#include "corvane/core/GameEvent.h"
#include "engine/base/Delegate.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace Corvane {

// One owner's registrations on the global event bus, removed together. Only registrations the bus
// accepted are recorded, so Clear never takes out a listener someone else registered. The
// registrations also go when the object does: the owner's listeners are bound to it, and the bus
// must not outlive them.
class GameEventMgr {
public:
    GameEventMgr() = default;
    ~GameEventMgr() { Clear(); }
    GameEventMgr(const GameEventMgr&) = delete;
    GameEventMgr& operator=(const GameEventMgr&) = delete;

    template <class... Args>
    void AddEvent(int eventType, std::type_identity_t<Engine::Action<Args...>> handler) {
        static_assert(sizeof...(Args) <= 5, "an owner's listener takes at most five parameters");
        AnyDelegate recorded(handler);
        if (GameEvent::AddEventListener<Args...>(eventType, std::move(handler))) {
            AddEventImp(eventType, std::move(recorded));
        }
    }

    // Removes every recorded registration, in the order made; may be called again.
    void Clear();

private:
    void AddEventImp(int eventType, AnyDelegate handler);

    std::vector<int> m_ListEventTypes;
    std::vector<AnyDelegate> m_ListHandles;
};

} // namespace Corvane
