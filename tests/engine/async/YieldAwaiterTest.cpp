#include "engine/async/YieldAwaiter.h"

#include "engine/async/AsyncTesting.h"
#include "engine/async/LoopPoints.h"
#include "engine/async/Task.h"
#include "support/StaticsFixture.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::PlayerLoopTiming;
using Engine::Task;
using Engine::Yield;
using Testing::Log;

// Logs the frame at every resumption while hopping between the points.
Task<void> Hop(const int* frame, Log* log) {
    co_await Yield(PlayerLoopTiming::EndOfEarlyUpdate);
    log->push_back("early@" + std::to_string(*frame));
    co_await Yield(PlayerLoopTiming::Update);
    log->push_back("update@" + std::to_string(*frame));
    co_await Yield(PlayerLoopTiming::Update);
    log->push_back("update@" + std::to_string(*frame));
    co_await Yield(PlayerLoopTiming::EndOfEarlyUpdate);
    log->push_back("early@" + std::to_string(*frame));
}

using YieldAwaiterTest = Testing::StaticsFixture;

TEST_F(YieldAwaiterTest, ResumesAtTheNextRunOfItsPointWhichIsNextFrameWhileThePointRuns) {
    int frame = 0;
    Log log;
    Task<void> task = Hop(&frame, &log);
    EXPECT_TRUE(log.empty());
    for (frame = 1; frame <= 4; ++frame) {
        Testing::RunLoopPoints();
    }
    // Update from the early point: same frame. Update from update, early from update: next frame.
    EXPECT_EQ(log, (Log{"early@1", "update@1", "update@2", "early@3"}));
    EXPECT_TRUE(task.IsCompleted());
}

} // namespace
