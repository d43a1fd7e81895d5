/*
 * Defines the info switch ahead of Log.h, so that the macros and the direct calls of this unit let
 * Info through and drop every other facade call, arguments included.
 */
#define ENABLE_INFO_LOG

#include "corvane/modules/log/Log.h"

#include "corvane/modules/log/LogSwitchProbe.h"
#include "support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class LogInfoLogTest : public Testing::StaticsFixture {};

TEST_F(LogInfoLogTest, SwitchesOnInfoOnly) {
    const auto probe = Testing::ProbeLogSwitches();
    EXPECT_THAT(probe.evaluated, ::testing::ElementsAre("Info"));
    EXPECT_THAT(probe.reached, ::testing::ElementsAre("Info"));
    EXPECT_EQ(Testing::ProbeDirectCalls(), probe.reached) << "direct calls follow the same switches";
}

} // namespace
