#include "engine/scene/MonoBehaviour.h"

#include "engine/base/Console.h"
#include "engine/routine/RoutineScheduler.h"

namespace Engine {

ENGINE_DEFINE_TYPE(MonoBehaviour, Type::Class<MonoBehaviour>("Engine", "MonoBehaviour").Base<Behaviour>())

MonoBehaviour::MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {
    for (const auto& [name, routine] : other.m_Routines) {
        if (routine.copied) {
            m_Routines.emplace(name, routine);
        }
    }
}

MonoBehaviour::~MonoBehaviour() {
    RoutineScheduler::Release(*this);
}

Coroutine* MonoBehaviour::StartCoroutine(Routine routine) {
    return RoutineScheduler::Start(*this, std::move(routine));
}

Coroutine* MonoBehaviour::StartCoroutine(std::string_view methodName, Boxed arg) {
    const auto it = m_Routines.find(methodName);
    if (it == m_Routines.end()) {
        Console::LogError("Coroutine '" + std::string(methodName) + "' couldn't be started: " + GetType().FullName() +
                          " has no routine of that name.");
        return nullptr;
    }
    return RoutineScheduler::Start(*this, it->second.make(*this, std::move(arg)), std::string(methodName));
}

void MonoBehaviour::StopCoroutine(Coroutine* handle) {
    if (handle != nullptr) {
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
    AddRoutine(std::move(name),
               {[factory = std::move(factory)](MonoBehaviour&, Boxed arg) { return factory(arg); }, false});
}

void MonoBehaviour::AddRoutine(std::string name, NamedRoutine routine) {
    m_Routines.insert_or_assign(std::move(name), std::move(routine));
}

} // namespace Engine
