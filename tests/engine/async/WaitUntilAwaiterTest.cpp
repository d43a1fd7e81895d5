#include "engine/async/WaitUntilAwaiter.h"

#include "engine/async/AsyncTesting.h"
#include "engine/async/LoopPoints.h"
#include "engine/async/Task.h"
#include "engine/async/YieldAwaiter.h"
#include "support/StaticsFixture.h"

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

using WaitUntilAwaiterTest = Testing::StaticsFixture;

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
    RunLoopPoints();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

} // namespace
