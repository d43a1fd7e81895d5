/*
 * Defines the warning-and-above switch ahead of Log.h and checks that macros and direct calls let
 * Warning, Error and Fatal through in that order, while Debug, Info and the assertion are left
 * out.
 */
#define ENABLE_WARNING_AND_ABOVE_LOG

#include "corvane/modules/log/Log.h"
#include "corvane/modules/log/LogSwitchProbe.h"
#include "support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class LogWarningAndAboveTest : public Testing::StaticsFixture {};

TEST_F(LogWarningAndAboveTest, SwitchesOnWarningErrorAndFatalOnly) {
    const auto probe = Testing::ProbeLogSwitches();
    EXPECT_THAT(probe.evaluated, ::testing::ElementsAre("Warning", "Error", "Fatal"));
    EXPECT_THAT(probe.reached, ::testing::ElementsAre("Warning", "Error", "Fatal"));
    EXPECT_EQ(Testing::ProbeDirectCalls(), probe.reached) << "direct calls follow the same switches";
}

} // namespace
