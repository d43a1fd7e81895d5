#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/LoopPoller.h"
#include "engine/async/PlayerLoopTiming.h"

#include <coroutine>
#include <exception>

namespace Engine {

// The common part of the waits that resume at a loop point. The token is looked at before the
// condition, at the start and at every poll; once it is cancelled the wait ends with
// OperationCanceledException. A failing condition ends the wait with its exception.
class PlayerLoopAwaiter : public LoopPoller {
public:
    PlayerLoopAwaiter(const PlayerLoopAwaiter&) = delete;
    PlayerLoopAwaiter& operator=(const PlayerLoopAwaiter&) = delete;

    bool await_ready();
    void await_suspend(std::coroutine_handle<> continuation);
    void await_resume() const;

    bool Poll() noexcept final;

protected:
    PlayerLoopAwaiter(PlayerLoopTiming timing, CancellationToken token) noexcept
        : m_Timing(timing), m_Token(std::move(token)) {}
    // A wait torn down before it ended (its frame destroyed) leaves the point.
    ~PlayerLoopAwaiter();

    // Whether the wait is already over when it begins; asked only while the token is not cancelled.
    virtual bool IsReadyAtStart() { return false; }
    // Whether the wait is over at this run of the point; asked only while the token is not cancelled.
    virtual bool IsReadyAtPoll() = 0;

private:
    PlayerLoopTiming m_Timing;
    CancellationToken m_Token;
    std::coroutine_handle<> m_Continuation;
    std::exception_ptr m_Error;
    bool m_Canceled = false;
};

} // namespace Engine
