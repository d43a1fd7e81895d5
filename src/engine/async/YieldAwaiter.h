#pragma once

#include "engine/async/PlayerLoopAwaiter.h"

namespace Engine {

// Resumes at the next run of a loop point: later in this frame when the point has not run yet,
// in the next frame when it is running or has run.
class YieldAwaiter final : public PlayerLoopAwaiter {
public:
    YieldAwaiter(PlayerLoopTiming timing, CancellationToken token) noexcept
        : PlayerLoopAwaiter(timing, std::move(token)) {}

private:
    bool IsReadyAtPoll() override { return true; }
};

inline YieldAwaiter Yield(PlayerLoopTiming timing = PlayerLoopTiming::Update, CancellationToken token = {}) {
    return YieldAwaiter(timing, std::move(token));
}

inline YieldAwaiter Yield(CancellationToken token) {
    return YieldAwaiter(PlayerLoopTiming::Update, std::move(token));
}

} // namespace Engine
