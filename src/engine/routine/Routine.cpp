/*
 * Steps a C++ coroutine from one yield to the next and shares its frame among the copies of a
 * Routine.
 */
#include "engine/routine/Routine.h"

#include <utility>

namespace Engine {

// Owns the coroutine frame; destroying it runs the destructors of the routine's locals.
class Routine::Frame {
public:
    explicit Frame(std::coroutine_handle<promise_type> handle) : handle(handle) {}
    ~Frame() { handle.destroy(); }
    // A second Frame on the same handle would destroy the coroutine twice.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    std::coroutine_handle<promise_type> handle;
};

Routine::Routine(std::coroutine_handle<promise_type> handle) : m_Frame(std::make_shared<Frame>(handle)) {}

bool Routine::IsDone() const noexcept {
    return m_Frame != nullptr && m_Frame->handle.done();
}

Routine::Instruction Routine::Resume() {
    auto handle = m_Frame->handle;
    if (handle.done()) {
        return {};
    }
    handle.resume();
    promise_type& promise = handle.promise();
    // Checked before done(), since a routine that threw also counts as done and its error would be
    // lost.
    if (promise.error) {
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
    if (handle.done()) {
        return {};
    }
    // Moving the instruction out keeps the promise from holding on to a nested routine.
    return std::exchange(promise.yielded, Instruction{});
}

bool Routine::IsRunning() const noexcept {
    return m_Frame != nullptr && m_Frame->handle.promise().running;
}

void Routine::SetRunning(bool running) noexcept {
    m_Frame->handle.promise().running = running;
}

} // namespace Engine
