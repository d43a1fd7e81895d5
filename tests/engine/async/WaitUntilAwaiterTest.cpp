/*
 * Checks how a coroutine waits on a condition. The condition is first asked inside the call that
 * starts the coroutine, and afterwards once per run of its loop point until it answers true or
 * throws. The coroutines before the tests report through pointers to a flag, a counter or a log
 * owned by the test, so those locals must outlive the wait. RunLoopPoints plays one frame, and the
 * log shows in which order the waiters came back.
 */
#include "engine/async/WaitUntilAwaiter.h"

#include "engine/async/AsyncTesting.h"
#include "engine/async/LoopPoints.h"
#include "engine/async/Task.h"
#include "engine/async/YieldAwaiter.h"
#include "support/StaticsFixture.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::PlayerLoopTiming;
using Engine::Task;
using Engine::WaitUntil;
using Engine::Yield;
using Testing::Log;
using Testing::RunLoopPoints;

Task<void> WaitForFlag(const bool* flag, std::string name, Log* log) {
    co_await WaitUntil([flag] { return *flag; });
    log->push_back(name);
}

Task<void> YieldOnce(std::string name, Log* log) {
    co_await Yield();
    log->push_back(name);
}

// Counts before comparing, so the poll that ends the wait is included: with readyAt 4 the first
// three polls answer false and the fourth ends it.
Task<void> CountPolls(int* polls, int readyAt) {
    co_await WaitUntil([polls, readyAt] { return ++*polls >= readyAt; });
}

Task<void> WaitOnBrokenPredicate(const bool* broken) {
    co_await WaitUntil([broken] {
        if (*broken) {
            throw std::runtime_error("predicate broke");
        }
        return false;
    });
}

Task<void> WaitOnCapturingCondition(std::shared_ptr<bool> flag) {
    co_await WaitUntil([flag] { return *flag; });
}

using WaitUntilAwaiterTest = Testing::StaticsFixture;

// Some compilers destroy a temporary of a co_await expression twice when the coroutine suspends in
// it; the project's compiler must not, or every capturing condition would free what it captured.
TEST_F(WaitUntilAwaiterTest, ACapturingConditionReleasesItsCaptureOnce) {
    const auto flag = std::make_shared<bool>(false);
    {
        Task<void> task = WaitOnCapturingCondition(flag);
        *flag = true;
        RunLoopPoints();
        EXPECT_TRUE(task.IsCompleted());
    }
    // Only the local handle remains once the task is gone. A missed release would leave the count
    // above 1, and a second one would take away the local's own share.
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(WaitUntilAwaiterTest, ATrueConditionEndsTheWaitInsideTheCall) {
    int polls = 0;
    Task<void> task = CountPolls(&polls, 1);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(polls, 1);
}

TEST_F(WaitUntilAwaiterTest, AskedOncePerRunOfItsPoint) {
    int polls = 0;
    Task<void> task = CountPolls(&polls, 4);
    EXPECT_EQ(polls, 1);
    // Runs a point the condition is not registered at, so the count must stay where the call left
    // it.
    Engine::LoopPoints::Run(PlayerLoopTiming::EndOfEarlyUpdate);
    EXPECT_EQ(polls, 1) << "asked at another point";
    for (int frame = 1; frame <= 3; ++frame) {
        RunLoopPoints();
        EXPECT_EQ(polls, 1 + frame);
    }
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(WaitUntilAwaiterTest, WaitersResumeInRegistrationOrderWithOtherContinuations) {
    Log log;
    bool aReady = false;
    bool bReady = true;
    Task<void> a = WaitForFlag(&aReady, "a", &log);
    // Must be false before b starts, because the condition is asked inside the call; if true, b
    // would log at once, without waiting for a run.
    bReady = false;
    Task<void> b = WaitForFlag(&bReady, "b", &log);
    Task<void> c = YieldOnce("c", &log);
    bReady = true;
    RunLoopPoints();
    EXPECT_EQ(log, (Log{"b", "c"}));

    // `a` was registered before `d`, so it keeps its place ahead of it.
    Task<void> d = YieldOnce("d", &log);
    aReady = true;
    RunLoopPoints();
    EXPECT_EQ(log, (Log{"b", "c", "a", "d"}));
}

TEST_F(WaitUntilAwaiterTest, AFailingConditionFailsTheTask) {
    bool broken = false;
    Task<void> task = WaitOnBrokenPredicate(&broken);
    RunLoopPoints();
    EXPECT_FALSE(task.IsCompleted());
    broken = true;
    // The exception has to end up in the task: if it escaped from the run, the test would stop
    // here instead of reaching the checks.
    RunLoopPoints();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

} // namespace
