/*
 * Contrasts two waits by the frame they end in: one that always skips to a later frame, and one
 * that goes to the next run of the update point, even within the same frame. Both coroutines
 * return the frame count they woke in.
 */
#include "engine/async/NextFrameAwaiter.h"

#include "engine/async/LoopPoints.h"
#include "engine/async/Task.h"
#include "engine/async/YieldAwaiter.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "support/FramePump.h"
#include "support/StaticsFixture.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::PlayerLoop;
using Engine::PlayerLoopTiming;
using Engine::Task;
using Engine::Time;

// Answers the frame it resumed in.
Task<int> FrameAfterNextFrame() {
    co_await Engine::NextFrame();
    co_return Time::frameCount();
}

Task<int> FrameAfterYield() {
    co_await Engine::Yield();
    co_return Time::frameCount();
}

using NextFrameAwaiterTest = Testing::StaticsFixture;

TEST_F(NextFrameAwaiterTest, NeverResumesInTheFrameItWasMadeIn) {
    // Made before any frame has run, while the count is 0, so frame 1 is already a later frame.
    Task<int> beforeFirstFrame = FrameAfterNextFrame();
    // Outlives the posted lambda that fills it by reference and keeps the tasks until their
    // results are read.
    std::vector<Task<int>> early;
    // Made in frame 1's early update, before that frame's update point has run.
    Engine::LoopPoints::Post(PlayerLoopTiming::EndOfEarlyUpdate, [&early] {
        early.push_back(FrameAfterNextFrame());
        early.push_back(FrameAfterYield());
    });
    Testing::RunFrames(3, 0.125f);
    ASSERT_EQ(early.size(), 2u);
    EXPECT_EQ(beforeFirstFrame.Result(), 1);
    EXPECT_EQ(early[0].Result(), 2) << "NextFrame";
    EXPECT_EQ(early[1].Result(), 1) << "Yield goes to the same frame's update point";
}

} // namespace
