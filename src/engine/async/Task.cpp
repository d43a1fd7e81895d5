/*
 * Manages the lifetime of task frames, which are linked in a list from construction to
 * destruction. A frame is freed by whichever comes last: its own end, the release of its owner, or
 * the awaiter taking its outcome. Finish, Release and EndAwait each check for the other parties
 * before the frame goes.
 */
#include "engine/async/Task.h"

#include "engine/async/TaskScheduler.h"

namespace Engine {
namespace Detail {
namespace {

// The live frames, newest first. Main thread only, like the tasks.
TaskPromiseBase*& FirstFrame() {
    static TaskPromiseBase* first = nullptr;
    return first;
}

} // namespace

bool IsOperationCanceled(const std::exception_ptr& error) noexcept {
    // Rethrowing a null exception_ptr is undefined, so it is ruled out first.
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

TaskPromiseBase::TaskPromiseBase() noexcept : m_Next(FirstFrame()) {
    if (m_Next != nullptr) {
        m_Next->m_Previous = this;
    }
    FirstFrame() = this;
}

TaskPromiseBase::~TaskPromiseBase() {
    if (m_Previous != nullptr) {
        m_Previous->m_Next = m_Next;
    } else {
        FirstFrame() = m_Next;
    }
    if (m_Next != nullptr) {
        m_Next->m_Previous = m_Previous;
    }
}

void TaskPromiseBase::SetContinuation(std::coroutine_handle<> continuation) {
    if (m_Continuation) {
        throw InvalidOperationException("The task is already awaited.");
    }
    m_Continuation = continuation;
}

bool TaskPromiseBase::EndAwait() noexcept {
    m_Continuation = {};
    m_Observed = true;
    // With no owner left, the awaiter is the last user and must destroy the frame.
    return m_Owner == nullptr;
}

std::coroutine_handle<> TaskPromiseBase::Finish() noexcept {
    if (m_Continuation) {
        // The frame stays alive here, since the awaiter still has to read the outcome from it.
        return m_Continuation;
    }
    if (m_Owner == nullptr) {
        Free();
    }
    return std::noop_coroutine();
}

void TaskPromiseBase::Free() noexcept {
    if (!m_Observed) {
        // Comes before the destroy because m_Error lives in the frame; it is null if the task
        // succeeded.
        TaskScheduler::PublishUnobservedTaskException(m_Error);
    }
    m_Self.destroy();
}

void TaskPromiseBase::DestroyUnfinishedFrames() {
    // Only frames nobody awaits go first: destroying one ends its awaiter's wait on the inner
    // frame and leaves that frame unowned, so the chain unwinds from the outside in.
    for (;;) {
        // Searches from the start each time, as a destroy can change the list. If A awaits B, B is
        // skipped for its continuation; destroying A clears that, and a later pass takes B.
        TaskPromiseBase* frame = FirstFrame();
        while (frame != nullptr && (frame->IsDone() || frame->m_Continuation)) {
            frame = frame->m_Next;
        }
        if (frame == nullptr) {
            return;
        }
        if (frame->m_Owner != nullptr) {
            // Empties the owner, so its later Release does not reach a destroyed frame.
            frame->m_Owner->m_Promise = nullptr;
            frame->m_Owner = nullptr;
        }
        frame->Destroy();
    }
}

TaskOwner& TaskOwner::operator=(TaskOwner&& other) noexcept {
    if (this != &other) {
        Release();
        m_Promise = std::exchange(other.m_Promise, nullptr);
        // The frame points back at its owner, so a move must update that address.
        Adopt();
    }
    return *this;
}

void TaskOwner::Release() noexcept {
    TaskPromiseBase* promise = std::exchange(m_Promise, nullptr);
    if (promise == nullptr) {
        return;
    }
    promise->m_Owner = nullptr;
    // A running frame frees itself in Finish; a finished one with a continuation is left to its
    // awaiter.
    if (promise->IsDone() && !promise->m_Continuation) {
        promise->Free();
    }
}

} // namespace Detail
} // namespace Engine
