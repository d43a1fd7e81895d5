#pragma once

#include "engine/assets/OperationHandle.h"
#include "engine/async/PlayerLoopAwaiter.h"

#include <concepts>
#include <utility>

namespace Engine {

// Waits for a handle's operation to be done, asked when the wait begins (done then: no suspension)
// and at every run of the loop point. The token is looked at first, as in every loop-point wait;
// cancelling ends the wait only, not the operation. Resumes with the handle. Waiting on an empty
// handle raises InvalidOperationException, as it could never end.
template <class H>
requires std::derived_from<H, OperationHandle>
class AssetHandleAwaiter final : public PlayerLoopAwaiter {
public:
    AssetHandleAwaiter(H handle, PlayerLoopTiming timing, CancellationToken token)
        : PlayerLoopAwaiter(timing, std::move(token)), m_Handle(std::move(handle)) {}

    H await_resume() const {
        PlayerLoopAwaiter::await_resume();
        return m_Handle;
    }

private:
    bool IsReadyAtStart() override {
        if (m_Handle.Operation() == nullptr) {
            throw InvalidOperationException("An empty operation handle cannot be awaited.");
        }
        return m_Handle.IsDone();
    }
    bool IsReadyAtPoll() override { return m_Handle.IsDone(); }

    H m_Handle;
};

// co_await WaitForCompletionAsync(handle, token): the awaitable form of WaitForCompletion.
template <class H>
requires std::derived_from<H, OperationHandle> AssetHandleAwaiter<H>
WaitForCompletionAsync(H handle, CancellationToken token = {}, PlayerLoopTiming timing = PlayerLoopTiming::Update) {
    return AssetHandleAwaiter<H>(std::move(handle), timing, std::move(token));
}

} // namespace Engine
