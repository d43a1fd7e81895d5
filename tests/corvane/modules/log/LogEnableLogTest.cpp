/*
 * Checks the log macros and the direct log calls with ENABLE_LOG defined, which switches on all
 * six operations. The define has to stand above the include of Log.h, because the preprocessor
 * settles the switches while it reads that header. Entries go to a recording sink set before each
 * test, and the tests compare their level, value and order.
 */
#define ENABLE_LOG

#include "corvane/modules/log/Log.h"

#include "corvane/modules/log/LogSwitchProbe.h"
#include "support/StaticsFixture.h"

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::GameFrameworkLogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class LogEnableLogTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Corvane::GameFrameworkLog::SetLogHelper(m_Sink);
    }

    const std::shared_ptr<Testing::RecordingLogHelper> m_Sink = std::make_shared<Testing::RecordingLogHelper>();
};

TEST_F(LogEnableLogTest, SwitchesOnEveryOperationWithAssert) {
    // ElementsAre fixes the order and the count too, so an operation that is logged twice or out
    // of turn also fails.
    const auto probe = Testing::ProbeLogSwitches();
    EXPECT_THAT(probe.evaluated, ElementsAre("Debug", "Info", "Warning", "Error", "Fatal", "Assert"));
    EXPECT_THAT(probe.reached, ElementsAre("Debug", "Info", "Warning", "Error", "Fatal", "Assert"));
    EXPECT_EQ(Testing::ProbeDirectCalls(), probe.reached) << "direct calls follow the same switches";
}

TEST_F(LogEnableLogTest, ForwardsUnchanged) {
    // A boxed value arrives with its type, as the int 7 and not the text "7", and a null string
    // arrives as a null message.
    CORVANE_LOG_DEBUG(Engine::Boxed(7));
    CORVANE_LOG_INFO("x{0}{1}", 5, "y");
    CORVANE_LOG_WARNING(Engine::NullableString());

    const auto& entries = m_Sink->entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, GameFrameworkLogLevel::Debug);
    EXPECT_EQ(entries[0].message.Get<int>(), 7);
    EXPECT_EQ(entries[1].message.Get<std::string>(), "x5y");
    EXPECT_TRUE(entries[2].message.IsNull());
}

TEST_F(LogEnableLogTest, HeldAssertionsLogNothing) {
    CORVANE_LOG_ASSERT(true);
    CORVANE_LOG_ASSERT(true, "never");
    EXPECT_TRUE(m_Sink->entries.empty());
}

TEST_F(LogEnableLogTest, FailedAssertionLogsItsTextAndTheCallStackAsAnError) {
    // The text follows "Assert Failed" with nothing between them, hence "Assert Failedx". A null
    // text gives the same message as no text at all.
    CORVANE_LOG_ASSERT(false, "x");
    CORVANE_LOG_ASSERT(false);
    CORVANE_LOG_ASSERT(false, Engine::NullableString());

    const auto& entries = m_Sink->entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, GameFrameworkLogLevel::Error);
    const std::string withText = entries[0].message.ToString();
    EXPECT_THAT(withText, StartsWith("Assert Failedx\n   at "));
    EXPECT_THAT(withText, HasSubstr("Corvane::Detail::LogAssertFailed("));
    EXPECT_THAT(entries[1].message.ToString(), StartsWith("Assert Failed\n   at "));
    EXPECT_THAT(entries[2].message.ToString(), StartsWith("Assert Failed\n   at "));
}

} // namespace
