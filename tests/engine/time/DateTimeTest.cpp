/*
 * Pins the calendar fields, the accepted range and the addition of milliseconds, with expected
 * values written out by hand. A tick is 100 ns, so a millisecond is 10,000 ticks and a second
 * 10,000,000.
 */
#include "engine/time/DateTime.h"

#include "engine/base/Exception.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;

TEST(DateTimeTest, CalendarFields) {
    const DateTime value(2024, 2, 29, 23, 59, 58, DateTimeKind::Utc);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 2);
    EXPECT_EQ(value.Day(), 29);
    EXPECT_EQ(value.Hour(), 23);
    EXPECT_EQ(value.Minute(), 59);
    EXPECT_EQ(value.Second(), 58);
    // The right side names no kind, so the kind is checked separately below.
    EXPECT_EQ(value.Date(), DateTime(2024, 2, 29, 0, 0, 0));
    EXPECT_EQ(value.Date().Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, RangeLimits) {
    EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0).Ticks(), 0);
    // The last whole second starts 9,999,999 ticks before the maximum, which also covers that
    // second's fraction.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks(), DateTime::kMaxTicks - 9'999'999);
    EXPECT_THROW(DateTime(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), Engine::ArgumentOutOfRangeException);
    // 2023 is no leap year, while 29 February 2024 is accepted above.
    EXPECT_THROW(DateTime(2023, 2, 29, 0, 0, 0), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(10000, 1, 1, 0, 0, 0), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), Engine::ArgumentOutOfRangeException);
}

TEST(DateTimeTest, AddMillisecondsKeepsTheKindAndChecksTheRange) {
    const DateTime start(0, DateTimeKind::Local);
    EXPECT_EQ(start.AddMilliseconds(1).Ticks(), 10'000);
    EXPECT_EQ(start.AddMilliseconds(1).Kind(), DateTimeKind::Local);
    EXPECT_THROW(start.AddMilliseconds(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks).AddMilliseconds(1), Engine::ArgumentOutOfRangeException);
    // Times 10,000 this exceeds 64 bits; a wrapped product could land back in the range and go
    // unnoticed.
    EXPECT_THROW(start.AddMilliseconds(INT64_MAX), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(start.AddMilliseconds(INT64_MIN), Engine::ArgumentOutOfRangeException);
}

} // namespace
