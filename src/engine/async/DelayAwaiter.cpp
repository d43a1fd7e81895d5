/*
 * Measures a delay as the difference between two readings of one clock.
 */
#include "engine/async/DelayAwaiter.h"

#include "engine/base/Exception.h"
#include "engine/loop/Time.h"

#include <string>

namespace Engine {

// Now() reads m_Clock, so m_Clock must stay declared before m_Start.
DelayAwaiter::DelayAwaiter(double seconds, DelayClock clock, PlayerLoopTiming timing, CancellationToken token)
    : PlayerLoopAwaiter(timing, std::move(token)), m_Seconds(seconds), m_Clock(clock), m_Start(Now()) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0)) {
        throw ArgumentOutOfRangeException("A delay cannot be negative: " + std::to_string(seconds) + " s.");
    }
}

bool DelayAwaiter::IsReadyAtPoll() {
    // Started at 2.0 with a delay of 0.5, it is ready from 2.5 on.
    return Now() - m_Start >= m_Seconds;
}

double DelayAwaiter::Now() const {
    return m_Clock == DelayClock::Scaled ? Time::timeAsDouble() : static_cast<double>(Time::unscaledTime());
}

} // namespace Engine
