#pragma once

#include "engine/async/PlayerLoopAwaiter.h"

namespace Engine {

// Which clock a delay counts on: the scaled game time (stops with a time scale of 0) or the
// unscaled time.
enum class DelayClock { Scaled, Unscaled };

// Resumes at the first run of a loop point at which the chosen clock has moved on by at least the
// delay since the wait was made. Always suspends, a delay of 0 included.
class DelayAwaiter final : public PlayerLoopAwaiter {
public:
    // ArgumentOutOfRangeException for a negative delay.
    DelayAwaiter(double seconds, DelayClock clock, PlayerLoopTiming timing, CancellationToken token);

private:
    bool IsReadyAtPoll() override;
    double Now() const;

    double m_Seconds;
    DelayClock m_Clock;
    double m_Start;
};

inline DelayAwaiter Delay(double seconds, CancellationToken token = {}) {
    return DelayAwaiter(seconds, DelayClock::Scaled, PlayerLoopTiming::Update, std::move(token));
}

inline DelayAwaiter Delay(double seconds, DelayClock clock, PlayerLoopTiming timing = PlayerLoopTiming::Update,
                          CancellationToken token = {}) {
    return DelayAwaiter(seconds, clock, timing, std::move(token));
}

} // namespace Engine
