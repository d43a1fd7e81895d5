#pragma once

#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace Engine {

class MonoBehaviour;

// The handle of a started routine. The component it runs on owns it and keeps it, finished or not,
// for as long as the component lives, so a handle never names another routine by accident.
class Coroutine {
public:
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    bool IsRunning() const noexcept { return m_Running; }
    // The name it was started by; empty when started from a routine object.
    const std::string& MethodName() const noexcept { return m_MethodName; }

private:
    friend class RoutineScheduler;

    enum class Wait { None, NextFrame, Seconds, EndOfFrame };

    Coroutine(MonoBehaviour& owner, Routine routine, std::string methodName);

    MonoBehaviour* m_Owner;
    std::string m_MethodName;
    std::vector<Routine> m_Stack; // the started routine first, then the nested ones it waits for
    Wait m_Wait = Wait::None;
    int m_ResumeFrame = 0;
    double m_ResumeTime = 0;
    bool m_Running = true;
    bool m_Stepping = false;
};

} // namespace Engine
