#pragma once

#include "engine/async/PlayerLoopAwaiter.h"
#include "engine/loop/Time.h"

namespace Engine {

// Resumes at the first run of a loop point in a later frame than the one it was made in, never in
// the same frame, even when that frame has not reached the point yet.
class NextFrameAwaiter final : public PlayerLoopAwaiter {
public:
    NextFrameAwaiter(PlayerLoopTiming timing, CancellationToken token)
        : PlayerLoopAwaiter(timing, std::move(token)), m_Frame(Time::frameCount()) {}

private:
    bool IsReadyAtPoll() override { return Time::frameCount() != m_Frame; }

    int m_Frame;
};

inline NextFrameAwaiter NextFrame(PlayerLoopTiming timing = PlayerLoopTiming::Update, CancellationToken token = {}) {
    return NextFrameAwaiter(timing, std::move(token));
}

inline NextFrameAwaiter NextFrame(CancellationToken token) {
    return NextFrameAwaiter(PlayerLoopTiming::Update, std::move(token));
}

} // namespace Engine
