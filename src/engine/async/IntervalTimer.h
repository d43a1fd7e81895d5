#pragma once

#include "engine/base/Event.h"

#include <chrono>
#include <memory>
#include <thread>

namespace Engine {

// A repeating timer whose Elapsed handlers run on the timer's own worker thread, with the timer and
// the time of the signal. Callbacks of one timer never overlap; when one runs longer than the
// interval, the ticks it missed are dropped rather than fired in a burst. Every member may be
// called from any thread, the handlers included.
class IntervalTimer {
public:
    using SignalTime = std::chrono::system_clock::time_point;
    using ElapsedHandler = Action<IntervalTimer&, SignalTime>;

    // Disabled, repeating, 100 ms.
    IntervalTimer();
    // ArgumentException unless the interval is a positive number of milliseconds.
    explicit IntervalTimer(double intervalMilliseconds);
    // Stops the timer (waiting for a running callback, unless destroyed from it) and ends its worker.
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    // Handlers run in the order added. One that throws is written to the console, the handlers after
    // it miss that tick, and the timer goes on.
    void AddElapsed(ElapsedHandler handler);
    bool RemoveElapsed(const ElapsedHandler& handler);

    // Counts a whole interval from now; nothing changes for a timer that is already enabled.
    void Start();
    // No callback starts afterwards, and a running one has finished when Stop returns, except when
    // Stop is called from that callback: it then returns at once.
    void Stop();
    bool Enabled() const;
    void SetEnabled(bool enabled);

    double Interval() const;
    // ArgumentException unless positive; an enabled timer counts the new interval from now.
    void SetInterval(double milliseconds);
    // False: the timer fires once, and is disabled before that callback runs.
    bool AutoReset() const;
    void SetAutoReset(bool autoReset);

private:
    struct Shared;

    static void Work(std::shared_ptr<Shared> shared, IntervalTimer* timer);

    // Shared with the worker, which outlives the timer when the timer is destroyed from a callback.
    std::shared_ptr<Shared> m_Shared;
    std::thread m_Worker;
};

} // namespace Engine
