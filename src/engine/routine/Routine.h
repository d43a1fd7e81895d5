#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <variant>

namespace Engine {

// Yielded by a routine: resume once this much scaled time has passed (never while time stands still).
struct WaitForSeconds {
    float seconds = 0;
};
// Yielded by a routine: resume at the end of the frame, after the late update.
struct WaitForEndOfFrame {};

// A frame-stepped routine: a coroutine that yields `nullptr` (resume next frame), WaitForSeconds,
// WaitForEndOfFrame, or another Routine (run it now, resume when it ends). It does not run until a
// component starts it. Copies share one coroutine, so a copy kept by the caller names the routine
// that was started (StopCoroutine(routine)); the coroutine is freed with the last copy.
class Routine {
public:
    struct promise_type;
    struct NextFrame {};
    using Instruction = std::variant<std::monostate, NextFrame, WaitForSeconds, WaitForEndOfFrame, Routine>;

    Routine() = default;

    explicit operator bool() const noexcept { return m_Frame != nullptr; }
    bool IsDone() const noexcept;

    friend bool operator==(const Routine& a, const Routine& b) noexcept { return a.m_Frame == b.m_Frame; }

private:
    friend class RoutineScheduler;

    class Frame;
    explicit Routine(std::coroutine_handle<promise_type> handle);

    // Runs to the next yield and answers it; monostate when the routine ended. Rethrows what the
    // routine threw.
    Instruction Resume();
    bool IsRunning() const noexcept;
    void SetRunning(bool running) noexcept;

    std::shared_ptr<Frame> m_Frame;
};

struct Routine::promise_type {
    Instruction yielded;
    std::exception_ptr error;
    bool running = false; // a coroutine is stepping it

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) noexcept { return Hold(NextFrame{}); }
    std::suspend_always yield_value(WaitForSeconds wait) noexcept { return Hold(wait); }
    std::suspend_always yield_value(WaitForEndOfFrame wait) noexcept { return Hold(wait); }
    std::suspend_always yield_value(Routine nested) noexcept { return Hold(std::move(nested)); }

    // A routine only yields: awaiting belongs to tasks.
    template <class T>
    void await_transform(T&&) = delete;

private:
    std::suspend_always Hold(Instruction instruction) noexcept {
        yielded = std::move(instruction);
        return {};
    }
};

} // namespace Engine
