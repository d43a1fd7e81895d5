#include "engine/routine/Coroutine.h"

#include "engine/routine/RoutineScheduler.h"

namespace Engine {

bool Coroutine::IsRunning() const {
    return RoutineScheduler::IsRunning(*this);
}

std::string Coroutine::MethodName() const {
    return RoutineScheduler::MethodName(*this);
}

} // namespace Engine
