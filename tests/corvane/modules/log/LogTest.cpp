/*
 * Checks the facade in a unit without log switches: neither the macros nor the direct calls
 * deliver anything, while GameFrameworkLog underneath keeps writing to its helper.
 */
#include "corvane/modules/log/Log.h"

#include "corvane/modules/log/LogSwitchProbe.h"
#include "support/StaticsFixture.h"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// This unit defines no switch: the default build.
class LogDefaultBuildTest : public Testing::StaticsFixture {};

TEST_F(LogDefaultBuildTest, CallsAreRemovedWithTheirArguments) {
    const auto probe = Testing::ProbeLogSwitches();
    EXPECT_THAT(probe.evaluated, IsEmpty());
    EXPECT_THAT(probe.reached, IsEmpty());
    EXPECT_EQ(Testing::ProbeDirectCalls(), probe.reached) << "direct calls follow the same switches";
}

TEST_F(LogDefaultBuildTest, GameFrameworkLogStillWrites) {
    const auto sink = std::make_shared<Testing::RecordingLogHelper>();
    Corvane::GameFrameworkLog::SetLogHelper(sink);
    // Both calls have the same sink, so the single text below shows that the macro was removed and
    // not that the sink was deaf.
    CORVANE_LOG_ERROR("removed");
    Corvane::GameFrameworkLog::Error("written");
    EXPECT_THAT(sink->Texts(), ElementsAre("written"));
}

} // namespace
