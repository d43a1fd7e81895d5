/*
 * Keeps a component's named routines and message handlers in two maps and forwards coroutine work
 * to RoutineScheduler, passing the component itself as the owner. Registrations by member function
 * and by bound function end up in the same maps, told apart by the copied flag that the copy
 * constructor reads. Starting by name looks up a factory, makes the routine and hands it on
 * together with its name, which is what a later stop by name goes by.
 */
#include "engine/scene/MonoBehaviour.h"

#include "engine/base/Console.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Lifecycle.h"

namespace Engine {

ENGINE_DEFINE_TYPE(MonoBehaviour, Type::Class<MonoBehaviour>("Engine", "MonoBehaviour").Base<Behaviour>())

MonoBehaviour::MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {
    // A bound factory may have captured the original instance, so a copy that kept it could run
    // its routine against the wrong object.
    for (const auto& [name, routine] : other.m_Routines) {
        if (routine.copied) {
            m_Routines.emplace(name, routine);
        }
    }
    for (const auto& [name, handler] : other.m_MessageHandlers) {
        if (handler.copied) {
            m_MessageHandlers.emplace(name, handler);
        }
    }
}

MonoBehaviour::~MonoBehaviour() {
    // Runs in the destructor body because the members, m_Coroutines among them, still exist here.
    RoutineScheduler::Release(*this);
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    return RoutineScheduler::Start(*this, std::move(routine));
}

Coroutine MonoBehaviour::StartCoroutine(std::string_view methodName, Boxed arg) {
    const auto it = m_Routines.find(methodName);
    if (it == m_Routines.end()) {
        Console::LogError("Coroutine '" + std::string(methodName) + "' couldn't be started: " + GetType().FullName() +
                          " has no routine of that name.");
        return nullptr;
    }
    return RoutineScheduler::Start(*this, it->second.make(*this, std::move(arg)), std::string(methodName));
}

void MonoBehaviour::StopCoroutine(Coroutine handle) {
    if (handle) {
        RoutineScheduler::Stop(*this, handle);
    }
}

void MonoBehaviour::StopCoroutine(std::string_view methodName) {
    RoutineScheduler::Stop(*this, methodName);
}

void MonoBehaviour::StopCoroutine(const Routine& routine) {
    if (routine) {
        RoutineScheduler::Stop(*this, routine);
    }
}

void MonoBehaviour::StopAllCoroutines() {
    RoutineScheduler::StopAll(*this);
}

void MonoBehaviour::RegisterRoutine(std::string name, std::function<Routine(Boxed)> factory) {
    // The wrapper ignores the instance it is handed, as the factory already holds its own.
    AddRoutine(std::move(name),
               {[factory = std::move(factory)](MonoBehaviour&, Boxed arg) { return factory(arg); }, false});
}

void MonoBehaviour::AddRoutine(std::string name, NamedRoutine routine) {
    // Registering a name again replaces the earlier entry.
    m_Routines.insert_or_assign(std::move(name), std::move(routine));
}

void MonoBehaviour::RegisterMessageHandler(std::string methodName, std::function<void(const std::string&)> handler) {
    AddMessageHandler(
        std::move(methodName),
        {[handler = std::move(handler)](MonoBehaviour&, const std::string& text) { handler(text); }, false});
}

void MonoBehaviour::AddMessageHandler(std::string methodName, MessageHandler handler) {
    m_MessageHandlers.insert_or_assign(std::move(methodName), std::move(handler));
}

bool MonoBehaviour::ReceiveMessage(const std::string& methodName, const std::string& text) {
    const auto it = m_MessageHandlers.find(methodName);
    if (it == m_MessageHandlers.end()) {
        return false;
    }
    // A copy: the handler may register or replace handlers.
    const auto receive = it->second.receive;
    Lifecycle::Guarded([&] { receive(*this, text); });
    // Tells that a handler existed, not that it succeeded.
    return true;
}

} // namespace Engine
