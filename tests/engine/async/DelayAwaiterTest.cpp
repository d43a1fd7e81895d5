/*
 * Pins down the frame in which a delayed coroutine resumes, for both clocks and several time
 * scales. A small coroutine waits and returns the frame count it woke in, so each expectation is a
 * single number read from its task.
 */
#include "engine/async/DelayAwaiter.h"

#include "engine/async/Task.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "support/FramePump.h"
#include "support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::DelayClock;
using Engine::PlayerLoop;
using Engine::Task;
using Engine::Time;

Task<int> FrameAfterDelay(double seconds, DelayClock clock) {
    co_await Engine::Delay(seconds, clock);
    co_return Time::frameCount();
}

using DelayAwaiterTest = Testing::StaticsFixture;

TEST_F(DelayAwaiterTest, ResumesOnceItsClockHasMovedOnByTheDelay) {
    struct Case {
        double seconds;
        DelayClock clock;
        float timeScale;
        int frame; // the frame it resumes in with 0.125 s frames; 0 for none of the first eight
    };
    const Case cases[] = {
        {0.25, DelayClock::Scaled, 1, 2}, {0, DelayClock::Scaled, 1, 1},      {0.25, DelayClock::Scaled, 0.5f, 4},
        {0.25, DelayClock::Scaled, 0, 0}, {0.25, DelayClock::Unscaled, 0, 2}, {0.3, DelayClock::Unscaled, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, scale " << c.timeScale
                                        << (c.clock == DelayClock::Scaled ? ", scaled" : ", unscaled"));
        // The frame count has to start from 0 for each case, and the reset comes before the time
        // scale is set so that it cannot undo it.
        Testing::ResetAllStatics();
        Time::SetTimeScale(c.timeScale);
        Task<int> task = FrameAfterDelay(c.seconds, c.clock);
        // At scale 0.5 a frame adds 0.0625 s, so 0.25 s takes four frames. An unscaled 0.3 s is
        // still short at 0.25 s and ends in frame 3, at 0.375 s.
        Testing::RunFrames(8, 0.125f);
        EXPECT_EQ(task.IsCompleted() ? task.Result() : 0, c.frame);
    }
}

TEST_F(DelayAwaiterTest, RefusesANegativeDelay) {
    // The call itself does not throw: the exception is raised inside the coroutine, kept in its
    // task and rethrown by Result.
    Task<int> task = FrameAfterDelay(-1, DelayClock::Scaled);
    EXPECT_THROW(task.Result(), Engine::ArgumentOutOfRangeException);
}

} // namespace
