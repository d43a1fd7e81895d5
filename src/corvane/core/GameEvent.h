#pragma once

#include "corvane/core/AnyDelegate.h"
#include "corvane/core/EventMgr.h"
#include "corvane/core/RuntimeId.h"
#include "engine/base/Delegate.h"
#include "engine/base/NullableString.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Corvane {

// The global event bus. Listeners are registered for an event id or an event name (which stands
// for the id RuntimeId gives it); a send calls, in registration order, the listeners of that id
// whose parameters fit the send's declared argument types. Main thread only.
//
// The listener's parameter types are named at the call, as in
//   GameEvent::AddEventListener<int>(kGoldChanged, Engine::Action<int>(this, &Hud::OnGold));
// or, for a member function, taken from it: GameEvent::AddEventListener(kGoldChanged, this, &Hud::OnGold);
// and a send's declared types are those of its arguments, or the ones named explicitly:
//   GameEvent::Send<std::shared_ptr<Unit>>(kSelected, tank);
// A general callback (AnyDelegate) sent as an argument is declared as AnyDelegate.
//
// Listeners are not guarded: an exception from one ends that send and reaches the caller; the
// bus's lists stay consistent. A null name raises ArgumentNullException before anything changes.
class GameEvent {
public:
    static Corvane::EventMgr& EventMgr();

    template <class... Args>
    static bool AddEventListener(int eventType, std::type_identity_t<Engine::Action<Args...>> handler) {
        static_assert(sizeof...(Args) <= 6, "a listener by id takes at most six parameters");
        return Dispatcher().AddEventListener(eventType, AnyDelegate(std::move(handler)));
    }
    template <class... Args>
    static bool AddEventListener(const Engine::NullableString& eventType,
                                 std::type_identity_t<Engine::Action<Args...>> handler) {
        static_assert(sizeof...(Args) <= 5, "a listener by name takes at most five parameters");
        return Dispatcher().AddEventListener(RuntimeId::ToRuntimeId(eventType), AnyDelegate(std::move(handler)));
    }

    // A member function bound to the object in one call, as in
    //   GameEvent::AddEventListener(kGoldChanged, this, &Hud::OnGold);
    template <class C, Engine::MethodOf<C> M>
    static bool AddEventListener(int eventType, C* object, M method) {
        static_assert(Engine::kMethodArity<M> <= 6, "a listener by id takes at most six parameters");
        return Dispatcher().AddEventListener(eventType, AnyDelegate(Engine::MethodAction<M>(object, method)));
    }
    template <class C, Engine::MethodOf<C> M>
    static bool AddEventListener(const Engine::NullableString& eventType, C* object, M method) {
        static_assert(Engine::kMethodArity<M> <= 5, "a listener by name takes at most five parameters");
        return Dispatcher().AddEventListener(RuntimeId::ToRuntimeId(eventType),
                                             AnyDelegate(Engine::MethodAction<M>(object, method)));
    }

    template <class... Args>
    static void RemoveEventListener(int eventType, std::type_identity_t<Engine::Action<Args...>> handler) {
        static_assert(sizeof...(Args) <= 5, "a typed removal takes a listener of at most five parameters");
        RemoveEventListener(eventType, AnyDelegate(std::move(handler)));
    }
    template <class... Args>
    static void RemoveEventListener(const Engine::NullableString& eventType,
                                    std::type_identity_t<Engine::Action<Args...>> handler) {
        static_assert(sizeof...(Args) <= 5, "a typed removal takes a listener of at most five parameters");
        RemoveEventListener(eventType, AnyDelegate(std::move(handler)));
    }
    template <class C, Engine::MethodOf<C> M>
    static void RemoveEventListener(int eventType, C* object, M method) {
        RemoveEventListener(eventType, AnyDelegate(Engine::MethodAction<M>(object, method)));
    }
    template <class C, Engine::MethodOf<C> M>
    static void RemoveEventListener(const Engine::NullableString& eventType, C* object, M method) {
        RemoveEventListener(eventType, AnyDelegate(Engine::MethodAction<M>(object, method)));
    }
    static void RemoveEventListener(int eventType, const AnyDelegate& handler);
    static void RemoveEventListener(const Engine::NullableString& eventType, const AnyDelegate& handler);

    template <class... A>
    static void Send(int eventType, A&&... args) {
        static_assert(sizeof...(A) <= 6, "an event is sent by id with at most six arguments");
        Dispatcher().Send(eventType, std::forward<A>(args)...);
    }
    template <class... A>
    static void Send(const Engine::NullableString& eventType, A&&... args) {
        static_assert(sizeof...(A) <= 5, "an event is sent by name with at most five arguments");
        Dispatcher().Send(RuntimeId::ToRuntimeId(eventType), std::forward<A>(args)...);
    }

    template <class T>
    static std::shared_ptr<T> Get() {
        return EventMgr().GetInterface<T>();
    }

    // Drops every listener and every registered interface; names keep their ids. A dispatch under
    // way finishes over the listeners it began with.
    static void Shutdown();

private:
    static EventDispatcher& Dispatcher() { return EventMgr().Dispatcher(); }
};

} // namespace Corvane
