/*
 * Runs handlers periodically on a worker thread that starts with the timer and sleeps while it is
 * disabled. Methods change the state in Shared under its mutex and, where the worker's wait
 * depends on the change, wake it to read everything afresh. Handlers run with the mutex released,
 * so they may call the timer themselves. Stop and the destructor compare thread ids because the
 * worker cannot wait for itself.
 */
#include "engine/async/IntervalTimer.h"

#include "engine/base/Console.h"
#include "engine/base/Exception.h"

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

Clock::duration ToDuration(double milliseconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(milliseconds));
}

double RequirePositive(double milliseconds) {
    // NaN fails every comparison, so the negated test rejects it along with zero and negatives;
    // infinity is caught by the second test.
    if (!(milliseconds > 0) || !std::isfinite(milliseconds)) {
        throw ArgumentException("The timer interval must be a positive number of milliseconds, not " +
                                std::to_string(milliseconds) + ".");
    }
    return milliseconds;
}

} // namespace

struct IntervalTimer::Shared {
    explicit Shared(double milliseconds) : interval(milliseconds) {}

    std::mutex mutex;
    std::condition_variable wake; // the worker waits on it
    std::condition_variable idle; // Stop waits on it for the running callback
    Event<IntervalTimer&, SignalTime> elapsed;
    double interval;
    bool autoReset = true;
    bool enabled = false;
    bool disposed = false;
    // True from the choice of a tick until its handlers have returned.
    bool inCallback = false;
    Clock::time_point due;
};

IntervalTimer::IntervalTimer() : IntervalTimer(100.0) {}

IntervalTimer::IntervalTimer(double intervalMilliseconds)
    : m_Shared(std::make_shared<Shared>(RequirePositive(intervalMilliseconds))), m_Worker(&Work, m_Shared, this) {}

IntervalTimer::~IntervalTimer() {
    {
        std::lock_guard lock(m_Shared->mutex);
        m_Shared->disposed = true;
        m_Shared->enabled = false;
    }
    m_Shared->wake.notify_all();
    if (m_Worker.get_id() == std::this_thread::get_id()) {
        // Destroyed by its own callback: the worker ends by itself once that returns.
        m_Worker.detach();
    } else {
        m_Worker.join();
    }
}

void IntervalTimer::Work(std::shared_ptr<Shared> shared, IntervalTimer* timer) {
    std::unique_lock lock(shared->mutex);
    while (!shared->disposed) {
        if (!shared->enabled) {
            shared->wake.wait(lock);
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (now < shared->due) {
            shared->wake.wait_until(lock, shared->due);
            continue;
        }
        const SignalTime signal = std::chrono::system_clock::now();
        if (shared->autoReset) {
            // Steps from the old due time, so lateness does not add up. With a 100 ms interval and
            // a due time of 1000, a tick seen at 1030 sets 1100; one seen at 1250 would also get
            // 1100, already past, so it sets 1350.
            shared->due += ToDuration(shared->interval);
            if (shared->due <= now) {
                shared->due = now + ToDuration(shared->interval);
            }
        } else {
            // Cleared before the handlers run, so that a Start from one of them takes effect.
            shared->enabled = false;
        }
        const Event<IntervalTimer&, SignalTime> handlers = shared->elapsed;
        shared->inCallback = true;
        lock.unlock();
        try {
            handlers.Invoke(*timer, signal);
        } catch (...) {
            // An exception leaving the thread function would terminate the process.
            Console::LogException(std::current_exception());
        }
        lock.lock();
        // The timer may be gone by now, so only Shared is touched from here on.
        shared->inCallback = false;
        shared->idle.notify_all();
    }
}

void IntervalTimer::AddElapsed(ElapsedHandler handler) {
    std::lock_guard lock(m_Shared->mutex);
    m_Shared->elapsed.Add(std::move(handler));
}

bool IntervalTimer::RemoveElapsed(const ElapsedHandler& handler) {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->elapsed.Remove(handler);
}

// Notified under the lock: once it is released, a callback may already have destroyed the timer.
void IntervalTimer::Start() {
    std::lock_guard lock(m_Shared->mutex);
    if (m_Shared->enabled) {
        return;
    }
    m_Shared->enabled = true;
    m_Shared->due = Clock::now() + ToDuration(m_Shared->interval);
    m_Shared->wake.notify_all();
}

void IntervalTimer::Stop() {
    std::unique_lock lock(m_Shared->mutex);
    m_Shared->enabled = false;
    m_Shared->wake.notify_all();
    // On the worker, the callback to wait for is the one making this call, so the wait would never
    // end.
    if (m_Worker.get_id() == std::this_thread::get_id()) {
        return;
    }
    m_Shared->idle.wait(lock, [this] { return !m_Shared->inCallback; });
}

bool IntervalTimer::Enabled() const {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->enabled;
}

void IntervalTimer::SetEnabled(bool enabled) {
    if (enabled) {
        Start();
    } else {
        Stop();
    }
}

double IntervalTimer::Interval() const {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->interval;
}

void IntervalTimer::SetInterval(double milliseconds) {
    // Checked first, so a bad value throws with the old interval still in place.
    RequirePositive(milliseconds);
    std::lock_guard lock(m_Shared->mutex);
    m_Shared->interval = milliseconds;
    m_Shared->due = Clock::now() + ToDuration(milliseconds);
    // Without this the worker would sleep until the old due time even when the new one is sooner.
    m_Shared->wake.notify_all();
}

bool IntervalTimer::AutoReset() const {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->autoReset;
}

// Needs no wake: the worker reads the flag when a tick comes due.
void IntervalTimer::SetAutoReset(bool autoReset) {
    std::lock_guard lock(m_Shared->mutex);
    m_Shared->autoReset = autoReset;
}

} // namespace Engine
