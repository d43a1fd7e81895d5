#include "engine/routine/RoutineScheduler.h"

#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/loop/Time.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

struct Schedule {
    std::vector<Coroutine*> running; // start order; null slots are left by a pass and dropped after it
    int passes = 0;
    bool atEndOfFrame = false;
};

Schedule& State() {
    static Schedule schedule;
    return schedule;
}

void Unlist(Coroutine* coroutine) {
    Schedule& schedule = State();
    const auto it = std::find(schedule.running.begin(), schedule.running.end(), coroutine);
    if (it == schedule.running.end()) {
        return;
    }
    if (schedule.passes > 0) {
        *it = nullptr;
    } else {
        schedule.running.erase(it);
    }
}

class PassScope {
public:
    PassScope() { ++State().passes; }
    ~PassScope() {
        if (--State().passes == 0) {
            std::erase(State().running, nullptr);
        }
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};

} // namespace

Coroutine* RoutineScheduler::Start(MonoBehaviour& owner, Routine routine, std::string methodName) {
    if (!routine) {
        throw ArgumentNullException("Cannot start an empty routine.");
    }
    if (routine.IsRunning()) {
        throw InvalidOperationException("The routine is already running.");
    }
    const GameObject* object = owner.GetGameObject();
    if (owner.IsDestroyed() || owner.m_Dying || object == nullptr || object->GetScene() == nullptr ||
        !object->ActiveInHierarchy()) {
        Console::LogError("Coroutine couldn't be started because the game object '" + owner.Name() +
                          "' is inactive or being destroyed.");
        return nullptr;
    }
    routine.SetRunning(true);
    auto& owned = owner.m_Coroutines;
    owned.push_back(std::unique_ptr<Coroutine>(new Coroutine(owner, std::move(routine), std::move(methodName))));
    Coroutine* coroutine = owned.back().get();
    State().running.push_back(coroutine);
    Step(*coroutine);
    return coroutine;
}

void RoutineScheduler::Step(Coroutine& coroutine) {
    const World::CallbackScope callback;
    coroutine.m_Stepping = true;
    coroutine.m_Wait = Coroutine::Wait::None;
    bool waiting = false;
    try {
        while (!waiting && coroutine.m_Running) {
            // A copy, not a reference: pushing a nested routine may move the stack.
            Routine top = coroutine.m_Stack.back();
            Routine::Instruction instruction = top.Resume();
            if (!coroutine.m_Running) {
                break;
            }
            if (top.IsDone()) {
                top.SetRunning(false);
                coroutine.m_Stack.pop_back();
                if (coroutine.m_Stack.empty()) {
                    break;
                }
                continue;
            }
            waiting = Wait(coroutine, std::move(instruction));
        }
    } catch (...) {
        Console::LogException(std::current_exception());
        waiting = false;
    }
    coroutine.m_Stepping = false;
    if (!waiting || !coroutine.m_Running) {
        Finish(coroutine);
    }
}

// Answers false when the instruction was a nested routine that is now on the stack, to be run at once.
bool RoutineScheduler::Wait(Coroutine& coroutine, Routine::Instruction instruction) {
    const int frame = Time::frameCount();
    if (auto* nested = std::get_if<Routine>(&instruction); nested != nullptr && *nested) {
        if (nested->IsRunning()) {
            throw InvalidOperationException("A routine cannot wait for a routine that is already running.");
        }
        nested->SetRunning(true);
        coroutine.m_Stack.push_back(std::move(*nested));
        return false;
    }
    if (const auto* seconds = std::get_if<WaitForSeconds>(&instruction)) {
        coroutine.m_Wait = Coroutine::Wait::Seconds;
        coroutine.m_ResumeTime = Time::timeAsDouble() + seconds->seconds;
        coroutine.m_ResumeFrame = frame + 1;
    } else if (std::holds_alternative<WaitForEndOfFrame>(instruction)) {
        coroutine.m_Wait = Coroutine::Wait::EndOfFrame;
        const bool beforeThisEnd = World::InFrame() && !State().atEndOfFrame;
        coroutine.m_ResumeFrame = beforeThisEnd ? frame : frame + 1;
    } else {
        // nullptr, or an empty routine: the next frame.
        coroutine.m_Wait = Coroutine::Wait::NextFrame;
        coroutine.m_ResumeFrame = frame + 1;
    }
    return true;
}

void RoutineScheduler::Finish(Coroutine& coroutine) {
    for (Routine& routine : coroutine.m_Stack) {
        routine.SetRunning(false);
    }
    coroutine.m_Running = false;
    coroutine.m_Wait = Coroutine::Wait::None;
    Unlist(&coroutine);
    // Last: freeing the frames runs the routines' destructors, which may start or stop routines.
    const auto stack = std::move(coroutine.m_Stack);
    coroutine.m_Stack.clear();
}

void RoutineScheduler::Halt(Coroutine& coroutine) {
    if (!coroutine.m_Running) {
        return;
    }
    coroutine.m_Running = false;
    // A routine stopped from inside its own step finishes when the step returns.
    if (!coroutine.m_Stepping) {
        Finish(coroutine);
    }
}

void RoutineScheduler::Stop(MonoBehaviour& owner, const Coroutine* handle) {
    for (const auto& coroutine : owner.m_Coroutines) {
        if (coroutine.get() == handle) {
            Halt(*coroutine);
        }
    }
}

void RoutineScheduler::Stop(MonoBehaviour& owner, std::string_view methodName) {
    for (std::size_t i = 0; i < owner.m_Coroutines.size(); ++i) {
        Coroutine& coroutine = *owner.m_Coroutines[i];
        if (!coroutine.m_MethodName.empty() && coroutine.m_MethodName == methodName) {
            Halt(coroutine);
        }
    }
}

void RoutineScheduler::Stop(MonoBehaviour& owner, const Routine& routine) {
    for (std::size_t i = 0; i < owner.m_Coroutines.size(); ++i) {
        Coroutine& coroutine = *owner.m_Coroutines[i];
        if (coroutine.m_Running && !coroutine.m_Stack.empty() && coroutine.m_Stack.front() == routine) {
            Halt(coroutine);
        }
    }
}

void RoutineScheduler::StopAll(MonoBehaviour& owner) {
    // Indexing: a routine's destructors may start routines on the same owner.
    for (std::size_t i = 0; i < owner.m_Coroutines.size(); ++i) {
        Halt(*owner.m_Coroutines[i]);
    }
}

void RoutineScheduler::Release(MonoBehaviour& owner) {
    for (const auto& coroutine : owner.m_Coroutines) {
        coroutine->m_Running = false;
        Unlist(coroutine.get());
    }
}

template <class Due>
void RoutineScheduler::ResumeDue(Due due) {
    PassScope pass;
    auto& running = State().running;
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Coroutine* coroutine = running[i];
        if (coroutine != nullptr && coroutine->m_Running && !coroutine->m_Stepping && due(*coroutine)) {
            Step(*coroutine);
        }
    }
}

void RoutineScheduler::ResumeWaiting() {
    const int frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    ResumeDue([frame, now](const Coroutine& coroutine) {
        switch (coroutine.m_Wait) {
        case Coroutine::Wait::NextFrame:
            return frame >= coroutine.m_ResumeFrame;
        case Coroutine::Wait::Seconds:
            return frame >= coroutine.m_ResumeFrame && now >= coroutine.m_ResumeTime;
        default:
            return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    const int frame = Time::frameCount();
    State().atEndOfFrame = true;
    ResumeDue([frame](const Coroutine& coroutine) {
        return coroutine.m_Wait == Coroutine::Wait::EndOfFrame && frame >= coroutine.m_ResumeFrame;
    });
    State().atEndOfFrame = false;
}

void RoutineScheduler::ResetForTests() {
    State() = Schedule{};
}

} // namespace Engine
