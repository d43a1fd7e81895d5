#pragma once

#include "engine/routine/Routine.h"

#include <string>
#include <string_view>

namespace Engine {

class Coroutine;
class MonoBehaviour;

// Steps the routines started on components, in start order: those waiting for the next frame or
// for time after the update, those waiting for the end of the frame at its end. A wait never ends
// in the frame it began. An exception escaping a routine ends that routine and is written to the
// console. Main thread only.
class RoutineScheduler {
public:
    // Runs the routine to its first yield. Null when the owner cannot run routines (inactive or
    // being destroyed; a console error says why). ArgumentNullException for an empty routine,
    // InvalidOperationException for one that is already running.
    static Coroutine* Start(MonoBehaviour& owner, Routine routine, std::string methodName = {});

    static void Stop(MonoBehaviour& owner, const Coroutine* handle);
    static void Stop(MonoBehaviour& owner, std::string_view methodName);
    static void Stop(MonoBehaviour& owner, const Routine& routine);
    static void StopAll(MonoBehaviour& owner);
    // The owner is going away: its routines stop and forget it.
    static void Release(MonoBehaviour& owner);

    static void ResumeWaiting();
    static void ResumeEndOfFrame();

    static void ResetForTests();

private:
    static void Step(Coroutine& coroutine);
    static void Finish(Coroutine& coroutine);
    static void Halt(Coroutine& coroutine);
    static bool Wait(Coroutine& coroutine, Routine::Instruction instruction);
    template <class Due>
    static void ResumeDue(Due due);
};

} // namespace Engine
