#pragma once

#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

#include <string>
#include <string_view>

namespace Engine {

class MonoBehaviour;

// Steps the routines started on components, in start order: those waiting for the next frame or
// for time after the update, those waiting for the end of the frame at its end. A wait never ends
// in the frame it began. An exception escaping a routine ends that routine and is written to the
// console. A routine's record lives from its start to its end only; its component lists the
// handles of those still running. Main thread only.
class RoutineScheduler {
public:
    // Runs the routine to its first yield. A null handle when the owner cannot run routines
    // (inactive or being destroyed; a console error says why). ArgumentNullException for an empty
    // routine, InvalidOperationException for one that is already running.
    static Coroutine Start(MonoBehaviour& owner, Routine routine, std::string methodName = {});

    // A handle of another owner, or of a routine that has ended, stops nothing.
    static void Stop(MonoBehaviour& owner, Coroutine handle);
    static void Stop(MonoBehaviour& owner, std::string_view methodName);
    static void Stop(MonoBehaviour& owner, const Routine& routine);
    // The routines running when it is called.
    static void StopAll(MonoBehaviour& owner);
    // The owner is going away: its routines stop and their records are freed.
    static void Release(MonoBehaviour& owner);

    static bool IsRunning(Coroutine handle);
    static std::string MethodName(Coroutine handle);
    // How many routine records exist: those running, and those ending.
    static std::size_t RecordCount();

    static void ResumeWaiting();
    static void ResumeEndOfFrame();

    static void ResetForTests();

    // A started routine's state, known to this file's source only.
    struct Record;

private:
    static Record* Find(Coroutine handle);
    static void Step(Record& record);
    static void Finish(Record& record);
    static void Halt(Record& record);
    static bool Wait(Record& record, Routine::Instruction instruction);
    template <class Due>
    static void ResumeDue(Due due);
};

} // namespace Engine
