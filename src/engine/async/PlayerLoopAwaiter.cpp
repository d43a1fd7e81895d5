/*
 * Suspends a coroutine by registering the awaiter as a poller, and resumes it from Poll once the
 * wait is over. Cancellation and errors are stored there and thrown by await_resume, inside the
 * waiting coroutine.
 */
#include "engine/async/PlayerLoopAwaiter.h"

#include "engine/async/LoopPoints.h"
#include "engine/base/Exception.h"

namespace Engine {

PlayerLoopAwaiter::~PlayerLoopAwaiter() {
    // Set only while registered: Poll clears it before resuming.
    if (m_Continuation) {
        LoopPoints::Unregister(m_Timing, *this);
    }
}

bool PlayerLoopAwaiter::await_ready() {
    m_Canceled = m_Token.IsCancellationRequested();
    return m_Canceled || IsReadyAtStart();
}

void PlayerLoopAwaiter::await_suspend(std::coroutine_handle<> continuation) {
    // Registered first: if this throws, the handle stays empty and the destructor has nothing to
    // unregister.
    LoopPoints::Register(m_Timing, *this);
    m_Continuation = continuation;
}

void PlayerLoopAwaiter::await_resume() const {
    if (m_Canceled) {
        throw OperationCanceledException();
    }
    if (m_Error) {
        std::rethrow_exception(m_Error);
    }
}

bool PlayerLoopAwaiter::Poll() noexcept {
    if (m_Token.IsCancellationRequested()) {
        m_Canceled = true;
    } else {
        try {
            if (!IsReadyAtPoll()) {
                return false;
            }
        } catch (...) {
            m_Error = std::current_exception();
        }
    }
    // Resuming may destroy this awaiter: nothing of it is touched afterwards.
    std::exchange(m_Continuation, {}).resume();
    return true;
}

} // namespace Engine
