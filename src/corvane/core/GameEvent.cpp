/*
 * Holds the process's single event manager, built on first use, and forwards removals and shutdown
 * to it. The name overload first turns the name into its id.
 */
#include "corvane/core/GameEvent.h"

namespace Corvane {

Corvane::EventMgr& GameEvent::EventMgr() {
    static Corvane::EventMgr m_EventMgr;
    return m_EventMgr;
}

void GameEvent::RemoveEventListener(int eventType, const AnyDelegate& handler) {
    Dispatcher().RemoveEventListener(eventType, handler);
}

void GameEvent::RemoveEventListener(const Engine::NullableString& eventType, const AnyDelegate& handler) {
    Dispatcher().RemoveEventListener(RuntimeId::ToRuntimeId(eventType), handler);
}

void GameEvent::Shutdown() {
    EventMgr().Init();
}

} // namespace Corvane
