/*
 * Exercises a repeating timer whose handlers run on a thread other than the test's. A handler
 * never asserts; it appends a string to an Events log, and the test thread waits for a number of
 * such strings and then judges them. Where a test must hold a callback in the middle, the handler
 * blocks on a Gate that the test opens later. Handlers capture the log and gate by reference, so
 * these are declared before the timer and outlive it, since locals are destroyed in reverse order.
 */
#include "engine/async/IntervalTimer.h"

#include "engine/base/Console.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::IntervalTimer;
using namespace std::chrono_literals;

// Generous: these bounds only keep a broken timer from hanging the run; nothing measures time.
constexpr auto kPatience = 10s;

// A log the timer thread writes and the test thread waits on.
class Events {
public:
    // Notifies under the lock: a waiter may destroy the log as soon as it can take the lock.
    void Add(std::string event) {
        std::lock_guard lock(m_Mutex);
        m_Events.push_back(std::move(event));
        m_Changed.notify_all();
    }
    // Waits until `event` has been added `times` times; false when patience ran out.
    bool WaitFor(const std::string& event, int times = 1) {
        // A unique_lock is needed here because the wait has to release the mutex; otherwise Add
        // could not get in.
        std::unique_lock lock(m_Mutex);
        // The predicate is checked before sleeping, so events added before this call count too. It
        // runs with the mutex held, hence CountLocked: Count would lock the same non-recursive
        // mutex again.
        return m_Changed.wait_for(lock, kPatience, [&] { return CountLocked(event) >= times; });
    }
    int Count(const std::string& event) {
        std::lock_guard lock(m_Mutex);
        return CountLocked(event);
    }
    // Returns a copy, so the caller can look through it while the timer thread goes on adding.
    std::vector<std::string> All() {
        std::lock_guard lock(m_Mutex);
        return m_Events;
    }

private:
    // The caller must already hold m_Mutex.
    int CountLocked(const std::string& event) const {
        int count = 0;
        for (const auto& e : m_Events) {
            count += e == event ? 1 : 0;
        }
        return count;
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::string> m_Events;
};

// A gate a callback blocks on until the test opens it.
class Gate {
public:
    // There is no way to close the gate again: once open, later passes go straight through.
    void Open() {
        std::lock_guard lock(m_Mutex);
        m_Open = true;
        m_Changed.notify_all();
    }
    // The outcome of the wait is dropped, so a gate that is never opened lets the callback go on
    // after kPatience instead of blocking it for good.
    void Pass() {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait_for(lock, kPatience, [this] { return m_Open; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Open = false;
};

TEST(IntervalTimerTest, FiresRepeatedlyOnItsWorkerWithItselfAndTheSignalTime) {
    Events events;
    const std::thread::id testThread = std::this_thread::get_id();
    IntervalTimer timer(1);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_TRUE(timer.AutoReset());
    timer.AddElapsed([&](IntervalTimer& sender, IntervalTimer::SignalTime signal) {
        // Folds the three checks into one string, because they have to be made on the worker
        // thread while the verdict belongs to the test thread.
        events.Add(&sender == &timer && std::this_thread::get_id() != testThread &&
                           signal.time_since_epoch().count() != 0
                       ? "tick"
                       : "wrong arguments");
    });
    timer.Start();
    // Three ticks from a single Start show that the timer rearms itself.
    ASSERT_TRUE(events.WaitFor("tick", 3));
    timer.Stop();
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(events.Count("wrong arguments"), 0);
}

TEST(IntervalTimerTest, WithoutAutoResetItFiresOnceDisabledUntilStartedAgain) {
    Events events;
    IntervalTimer timer(1);
    timer.SetAutoReset(false);
    timer.AddElapsed([&](IntervalTimer& sender, IntervalTimer::SignalTime) {
        // Records the state as the handler sees it: a one-shot timer must already read as disabled
        // when its handler runs.
        events.Add(sender.Enabled() ? "fired enabled" : "fired disabled");
    });
    timer.Start();
    ASSERT_TRUE(events.WaitFor("fired disabled"));
    timer.Start();
    // Counts run from the start of the test, so 2 means one further firing after the second Start.
    ASSERT_TRUE(events.WaitFor("fired disabled", 2));
    timer.Stop();
    EXPECT_EQ(events.Count("fired enabled"), 0);
}

TEST(IntervalTimerTest, StopWaitsForTheRunningCallback) {
    Events events;
    Gate gate;
    IntervalTimer timer(1);
    timer.AddElapsed([&](IntervalTimer&, IntervalTimer::SignalTime) {
        events.Add("callback began");
        gate.Pass();
        events.Add("callback ended");
    });
    timer.Start();
    ASSERT_TRUE(events.WaitFor("callback began"));
    // Stop has to block here, so it gets a thread of its own; on the test thread it would keep
    // gate.Open() below from being reached.
    std::future<void> stopper = std::async(std::launch::async, [&] {
        timer.Stop();
        events.Add("stop returned");
    });
    // Gives the stopper every chance to return early if Stop did not wait.
    EXPECT_EQ(stopper.wait_for(50ms), std::future_status::timeout);
    gate.Open();
    ASSERT_EQ(stopper.wait_for(kPatience), std::future_status::ready);
    const auto all = events.All();
    // Keeps the index size() - 2 below in range. The shortest good log is "callback began",
    // "callback ended", "stop returned".
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all.back(), "stop returned");
    // Together with the check above this pins the order: the callback finishes, then Stop returns,
    // and no further callback begins.
    EXPECT_EQ(all[all.size() - 2], "callback ended");
}

TEST(IntervalTimerTest, StopFromTheCallbackReturnsAndEndsTheTicks) {
    Events events;
    IntervalTimer timer(1);
    timer.AddElapsed([&](IntervalTimer& sender, IntervalTimer::SignalTime) {
        // Here Stop runs inside the callback it would normally wait for, so it must not wait or
        // the thread would block on itself.
        sender.Stop();
        events.Add("stopped from the callback");
    });
    timer.Start();
    ASSERT_TRUE(events.WaitFor("stopped from the callback"));
    // The event is added after Stop has returned, so the timer is already disabled by the time the
    // wait above ends.
    EXPECT_FALSE(timer.Enabled());
    // Restarting from outside still works after a stop from within.
    timer.Start();
    ASSERT_TRUE(events.WaitFor("stopped from the callback", 2));
}

TEST(IntervalTimerTest, DestructionWaitsForTheCallbackAndMayHappenInsideIt) {
    Events events;
    Gate gate;
    // Held by pointer so that the test picks the moment and the thread of destruction.
    auto timer = std::make_unique<IntervalTimer>(1);
    timer->AddElapsed([&](IntervalTimer&, IntervalTimer::SignalTime) {
        events.Add("began");
        gate.Pass();
        events.Add("ended");
    });
    timer->Start();
    ASSERT_TRUE(events.WaitFor("began"));
    std::future<void> destroyer = std::async(std::launch::async, [&] {
        timer.reset();
        events.Add("destroyed");
    });
    // The destroyer may not have reached reset() yet, so further ticks can still slip in. The
    // checks below hold either way: they compare counts and look at the last entry instead of
    // expecting a fixed log.
    gate.Open();
    ASSERT_EQ(destroyer.wait_for(kPatience), std::future_status::ready);
    EXPECT_EQ(events.All().back(), "destroyed");
    // Equal counts mean that no callback was cut off between its two entries.
    EXPECT_EQ(events.Count("began"), events.Count("ended"));

    Events own;
    std::unique_ptr<IntervalTimer> selfDestroying = std::make_unique<IntervalTimer>(1);
    selfDestroying->AddElapsed([&](IntervalTimer&, IntervalTimer::SignalTime) {
        // The handler still uses its captures after this line, so the closure being run has to
        // outlive the timer object. The pointer is null afterwards, and the end of the test
        // deletes nothing twice.
        selfDestroying.reset();
        own.Add("destroyed itself");
    });
    selfDestroying->Start();
    ASSERT_TRUE(own.WaitFor("destroyed itself"));
}

TEST(IntervalTimerTest, AThrowingHandlerIsLoggedAndTheTimerGoesOn) {
    Engine::ConsoleCapture console;
    Events events;
    IntervalTimer timer(1);
    // Kept in a variable so that the same handler can be given to both AddElapsed and
    // RemoveElapsed.
    const IntervalTimer::ElapsedHandler removed = [&](IntervalTimer&, IntervalTimer::SignalTime) {
        events.Add("x");
    };
    timer.AddElapsed(removed);
    timer.AddElapsed([&](IntervalTimer&, IntervalTimer::SignalTime) { events.Add("before the failure"); });
    timer.AddElapsed([](IntervalTimer&, IntervalTimer::SignalTime) { throw std::runtime_error("tick failed"); });
    EXPECT_TRUE(timer.RemoveElapsed(removed));
    timer.Start();
    // The second entry comes from a later tick than the first, so the exception thrown in between
    // did not end the timer.
    ASSERT_TRUE(events.WaitFor("before the failure", 2));
    timer.Stop();
    EXPECT_TRUE(console.Contains("tick failed"));
    EXPECT_EQ(events.Count("x"), 0);
}

// Besides zero and negative values, NaN and infinity are refused, though infinity is positive. NaN
// needs care in such a check, since any ordering comparison with it is false.
TEST(IntervalTimerTest, RefusesIntervalsThatAreNotPositive) {
    for (const double bad :
         {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(IntervalTimer{bad}, Engine::ArgumentException) << bad;
        IntervalTimer timer;
        EXPECT_THROW(timer.SetInterval(bad), Engine::ArgumentException) << bad;
        // A refused value leaves the interval as it was, here the 100 a default-made timer starts
        // with.
        EXPECT_EQ(timer.Interval(), 100.0);
    }
}

} // namespace
