/*
 * Runs frames of chosen lengths through PlayerLoop::RunFrame and reads the results back from Time.
 * The clock is static state that one frame hands on to the next, so expected totals depend on the
 * order of the frames within a test. Fixed steps cannot be read from the clock, so a recorder
 * component logs them and the test counts its entries.
 */
#include "engine/loop/Time.h"

#include "engine/base/Exception.h"
#include "engine/loop/PlayerLoop.h"
#include "support/LifecycleRecorder.h"
#include "support/StaticsFixture.h"

#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

namespace {

using Engine::PlayerLoop;
using Engine::Time;

class TimeTest : public Testing::StaticsFixture {};

TEST_F(TimeTest, FramesAdvanceTheClock) {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02F);
    struct Step {
        float scale;
        float dt;
        float time, deltaTime, unscaledTime;
        int frame;
    };
    // The rows share one clock, so each total includes the rows before it. Scaled time goes 0.125,
    // then plus 0.5 * 0.125 to 0.1875, stays there at scale 0, and falls by 2 * 0.0625 to 0.0625,
    // while unscaled time just adds up dt. The inputs are binary fractions, so exact comparison
    // works.
    const Step steps[] = {
        {1, 0.125F, 0.125F, 0.125F, 0.125F, 1},
        {0.5F, 0.125F, 0.1875F, 0.0625F, 0.25F, 2},
        {0, 0.25F, 0.1875F, 0, 0.5F, 3},
        {-2, 0.0625F, 0.0625F, -0.125F, 0.5625F, 4},
    };
    for (const Step& s : steps) {
        Time::SetTimeScale(s.scale);
        PlayerLoop::RunFrame(s.dt);
        EXPECT_EQ(Time::timeScale(), s.scale);
        EXPECT_EQ(Time::time(), s.time) << "frame " << s.frame;
        EXPECT_EQ(Time::deltaTime(), s.deltaTime) << "frame " << s.frame;
        EXPECT_EQ(Time::unscaledDeltaTime(), s.dt) << "frame " << s.frame;
        EXPECT_EQ(Time::unscaledTime(), s.unscaledTime) << "frame " << s.frame;
        EXPECT_EQ(Time::frameCount(), s.frame);
    }
}

TEST_F(TimeTest, ANegativeFrameTimeCountsAsZero) {
    PlayerLoop::RunFrame(-1);
    EXPECT_EQ(Time::unscaledTime(), 0);
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(TimeTest, AnInfiniteFrameTimeCountsAsZero) {
    PlayerLoop::RunFrame(std::numeric_limits<float>::infinity());
    EXPECT_EQ(Time::unscaledTime(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(TimeTest, ABacklogNoStepCanShrinkEndsTheFixedStepsInsteadOfRunningForEver) {
    Testing::LifecycleRecorder::Log().clear();
    Testing::AddRecorder("r");
    PlayerLoop::RunFrame(0);
    const auto fixedSteps = [] {
        const auto& log = Testing::LifecycleRecorder::Log();
        return std::count(log.begin(), log.end(), "r.FixedUpdate");
    };
    // Both scales leave a backlog that subtracting 0.02 does not change: infinity stays infinite,
    // and 1.25e29 is too large for a float to register the difference. A loop that subtracts until
    // the backlog is gone would hang here.
    for (float scale : {std::numeric_limits<float>::infinity(), 1e30F}) {
        Time::SetTimeScale(scale);
        PlayerLoop::RunFrame(0.125F);
    }
    EXPECT_EQ(fixedSteps(), 0);
    Time::SetTimeScale(1);
    // At scale 1 this frame owes 0.0625 / 0.02 = 3.125 steps, so three run. Any backlog kept from
    // the two frames before would show up in the count.
    PlayerLoop::RunFrame(0.0625F);
    EXPECT_EQ(fixedSteps(), 3) << "the next frame owes only its own steps";
    EXPECT_EQ(Time::frameCount(), 4);
}

TEST_F(TimeTest, TheFixedStepMustBePositive) {
    // NaN compares false with everything, so a plain "less than or equal to zero" check would let
    // it through.
    for (float bad : {0.0F, -0.02F, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(Time::SetFixedDeltaTime(bad), Engine::ArgumentOutOfRangeException) << bad;
    }
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02F);
}

} // namespace
