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

    template <class C, Engine::MethodOf<C> M>
    void AddEvent(int eventType, C* object, M method) {
        AddAction(eventType, Engine::MethodAction<M>(object, method));
    }

    // Removes every recorded registration, in the order made; may be called again. A registration
    // whose listener's object is gone is dropped by the bus itself.
    void Clear();

private:
    template <class... Args>
    void AddAction(int eventType, Engine::Action<Args...> handler) {
        AddEvent<Args...>(eventType, std::move(handler));
    }
    void AddEventImp(int eventType, AnyDelegate handler);

    std::vector<int> m_ListEventTypes;
    std::vector<AnyDelegate> m_ListHandles;
};

} // namespace Corvane
