/*
 * Checks which safe areas Screen refuses, that a refusal leaves the old area in place, and when a
 * new resolution discards it.
 */
#include "engine/loop/Screen.h"

#include "engine/base/Exception.h"
#include "support/StaticsFixture.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

using ScreenTest = Testing::StaticsFixture;

TEST_F(ScreenTest, ASafeAreaOutsideTheScreenOrWithoutAreaIsRefusedAndTheOldOneKept) {
    Engine::Screen::SetResolution(1125, 2436);
    Engine::Screen::SetSafeArea({0, 102, 1125, 2202});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In order: one unit too wide, starting left of the screen, no width, negative height, not a
    // number, and a bottom edge at 2400 + 100 = 2500, past 2436. NaN fails every ordered
    // comparison, so a check written only as "reject if less than" would let it through.
    const Engine::Rect refused[] = {
        {0, 102, 1126, 2202}, {-1, 0, 100, 100},  {0, 0, 0, 100},
        {0, 0, 100, -5},      {nan, 0, 100, 100}, {0, 2400, 100, 100},
    };
    for (const Engine::Rect& area : refused) {
        EXPECT_THROW(Engine::Screen::SetSafeArea(area), Engine::ArgumentException);
    }
    EXPECT_EQ(Engine::Screen::safeArea(), (Engine::Rect{0, 102, 1125, 2202}));
    EXPECT_THROW(Engine::Screen::SetResolution(0, 100), Engine::ArgumentException);
    Engine::Screen::SetResolution(1000, 1000);
    EXPECT_EQ(Engine::Screen::safeArea(), (Engine::Rect{0, 0, 1000, 1000})) << "a safe area that no longer fits goes";
}

} // namespace
