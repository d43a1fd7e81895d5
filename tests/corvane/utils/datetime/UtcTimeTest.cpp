/*
 * Checks the conversions between Unix millisecond stamps and calendar values, in UTC and in the
 * machine's zone. Tests set the fixture's tick count, which the replaced system clock reads, and
 * pick a zone through the TZ variable. Because clock source and zone are process-wide, the fixture
 * saves both before each test and restores them after it. The cases concentrate on rounding before
 * the epoch, the limits of the calendar, day boundaries and summer time changes.
 */
#include "corvane/utils/datetime/UtcTime.h"

#include "corvane/utils/datetime/LocalTime.h"
#include "engine/base/Exception.h"
#include "engine/time/DateTime.h"
#include "engine/time/SystemClock.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

using Corvane::Utils::LocalTime;
using Corvane::Utils::UtcTime;
using Engine::DateTime;
using Engine::DateTimeKind;

// Ticks are 100 ns steps counted from the start of year 1, so this is the distance from there to
// 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Pins the clock and the time zone for one test and puts both back afterwards.
class FixedClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        m_HadZone = zone != nullptr;
        // Copied into a string because the pointer from getenv may become invalid once setenv
        // changes the variable.
        m_Zone = m_HadZone ? zone : "";
        SetZone("UTC");
        // The lambda captures this, so the source must be replaced again before the fixture is
        // destroyed; TearDown does that. Reading m_Ticks at each call lets a test move the time
        // later.
        m_Previous = Engine::SystemClock::SetSource([this] { return m_Ticks; });
    }
    void TearDown() override {
        Engine::SystemClock::SetSource(m_Previous);
        if (m_HadZone) {
            setenv("TZ", m_Zone.c_str(), 1);
        } else {
            // A variable that was absent is removed rather than set to empty, since the C library
            // may treat the two differently.
            unsetenv("TZ");
        }
        tzset();
    }

    static void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value; setenv alone changes only the environment.
        tzset();
    }
    // One millisecond is 10'000 ticks, so an argument of 1 lands 10'000 ticks after the epoch.
    void SetNowMilliseconds(std::int64_t unixMs) { m_Ticks = kUnixEpochTicks + unixMs * 10'000; }
    void SetNowTicks(std::int64_t ticks) { m_Ticks = ticks; }

private:
    std::int64_t m_Ticks = kUnixEpochTicks;
    Engine::SystemClock::Source m_Previous;
    bool m_HadZone = false;
    std::string m_Zone;
};

using UtcTimeTest = FixedClockTest;
using LocalTimeTest = FixedClockTest;

TEST_F(UtcTimeTest, EpochIsMidnightOfNineteenSeventyInUtc) {
    EXPECT_EQ(UtcTime::m_UnixEpoch.Ticks(), kUnixEpochTicks);
    EXPECT_EQ(UtcTime::m_UnixEpoch.Kind(), DateTimeKind::Utc);
}

TEST_F(UtcTimeTest, ReadingsComeFromTheClock) {
    // The last four digits are ticks below a millisecond: Now keeps them, while the timestamp ends
    // at 123 ms.
    SetNowTicks(kUnixEpochTicks + 1'700'000'000'123'4567);
    EXPECT_EQ(UtcTime::Now().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(UtcTime::Now().Ticks(), kUnixEpochTicks + 1'700'000'000'123'4567);
    EXPECT_EQ(UtcTime::CurrentTimestamp(), 1'700'000'000'123);
    EXPECT_EQ(UtcTime::NowInSeconds(), 1'700'000'000);
}

TEST_F(UtcTimeTest, FractionsAreDroppedTowardZero) {
    // 15'000'000 ticks are 1.5 s before the epoch. Rounding down would give -2 seconds, but the
    // result is cut to -1; likewise 9'999 ticks before the epoch give 0 ms, not -1.
    SetNowTicks(kUnixEpochTicks - 15'000'000);
    EXPECT_EQ(UtcTime::CurrentTimestamp(), -1'500);
    EXPECT_EQ(UtcTime::NowInSeconds(), -1);
    EXPECT_EQ(LocalTime::NowInSeconds(), -1);
    SetNowTicks(kUnixEpochTicks - 9'999);
    EXPECT_EQ(UtcTime::CurrentTimestamp(), 0);
}

TEST_F(UtcTimeTest, NowInSecondsWrapsPast2038LikeLocalTime) {
    // Second 2'147'483'647 is the largest 32-bit signed value, and its last millisecond still
    // fits. One millisecond later the count is 2^31, which wraps to the minimum instead of raising
    // or clamping.
    SetNowMilliseconds(2'147'483'647'999);
    EXPECT_EQ(UtcTime::NowInSeconds(), std::numeric_limits<std::int32_t>::max());
    SetNowMilliseconds(2'147'483'648'000);
    EXPECT_EQ(UtcTime::NowInSeconds(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(LocalTime::NowInSeconds(), std::numeric_limits<std::int32_t>::min());
}

TEST_F(UtcTimeTest, ToDateTimeAndBack) {
    // The last two stamps are the first millisecond of year 1 and the last of year 9999, the ends
    // of the DateTime range.
    const std::int64_t stamps[] = {0, 1, -1, 86'399'999, 1'700'000'000'123, -62'135'596'800'000, 253'402'300'799'999};
    for (const std::int64_t stamp : stamps) {
        SCOPED_TRACE(stamp);
        const DateTime value = UtcTime::ToDateTime(stamp);
        EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(UtcTime::ToTimestamp(value), stamp);
    }
    const DateTime value = UtcTime::ToDateTime(1'700'000'000'123);
    EXPECT_EQ(value.Year(), 2023);
    EXPECT_EQ(value.Month(), 11);
    EXPECT_EQ(value.Day(), 14);
    EXPECT_EQ(value.Hour(), 22);
    EXPECT_EQ(value.Minute(), 13);
    EXPECT_EQ(value.Second(), 20);
    EXPECT_EQ(value.Millisecond(), 123);
}

TEST_F(UtcTimeTest, ToDateTimeOutsideTheRangeRaises) {
    // The first two stamps lie one millisecond outside either end. The 64-bit extremes would
    // overflow if multiplied by 10'000 before a range check, and so could slip back into range.
    const std::int64_t stamps[] = {-62'135'596'800'001, 253'402'300'800'000, std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t stamp : stamps) {
        SCOPED_TRACE(stamp);
        EXPECT_THROW(UtcTime::ToDateTime(stamp), Engine::ArgumentOutOfRangeException);
        EXPECT_THROW(LocalTime::ToDateTime(stamp), Engine::ArgumentOutOfRangeException);
    }
}

TEST_F(UtcTimeTest, ToTimestampDropsSubMillisecondTicks) {
    // 19'999 ticks are 1.9999 ms, cut to 1 after the epoch and to -1 before it.
    EXPECT_EQ(UtcTime::ToTimestamp(DateTime(kUnixEpochTicks + 19'999, DateTimeKind::Utc)), 1);
    EXPECT_EQ(UtcTime::ToTimestamp(DateTime(kUnixEpochTicks - 19'999, DateTimeKind::Utc)), -1);
}

TEST_F(UtcTimeTest, IsSameDayOnUtcCalendarDates) {
    struct Case {
        std::int64_t a;
        std::int64_t b;
        bool same;
    };
    // The pair -1 and 0 spans midnight, yet dividing both by 86'400'000 with truncation gives day
    // 0 twice, so days before 1970 need care. 1'700'006'400'000 is a UTC midnight, exactly 19'676
    // days after the epoch.
    const Case cases[] = {
        {0, 0, true},
        {0, 86'399'999, true},
        {0, 86'400'000, false},
        {-1, 0, false},
        {-86'400'000, -1, true},
        {-86'400'001, -1, false},
        {1'700'000'000'000, 1'700'006'399'999, true},
        {1'700'006'399'999, 1'700'006'400'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        EXPECT_EQ(UtcTime::IsSameDay(c.a, c.b), c.same);
        // The answer must not depend on the order of the arguments.
        EXPECT_EQ(UtcTime::IsSameDay(c.b, c.a), c.same);
    }
}

TEST_F(LocalTimeTest, NowIsLocalAndTimestampsMatchUtc) {
    SetZone("Asia/Shanghai");
    SetNowMilliseconds(1'700'000'000'123);
    const DateTime now = LocalTime::Now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    // 22:13 UTC on the 14th plus eight hours is 06:13 on the 15th.
    EXPECT_EQ(now.Hour(), 6);
    EXPECT_EQ(now.Day(), 15);
    EXPECT_EQ(LocalTime::CurrentTimestamp(), UtcTime::CurrentTimestamp());
    EXPECT_EQ(LocalTime::CurrentTimestamp(), 1'700'000'000'123);
    EXPECT_EQ(LocalTime::NowInSeconds(), UtcTime::NowInSeconds());
}

TEST_F(LocalTimeTest, ToDateTimeIsLocalWallTime) {
    SetZone("Asia/Shanghai");
    const DateTime value = LocalTime::ToDateTime(0);
    EXPECT_EQ(value.Kind(), DateTimeKind::Local);
    EXPECT_EQ(value, DateTime(1970, 1, 1, 8, 0, 0));
    EXPECT_EQ(LocalTime::ToTimestamp(value), 0);
}

TEST_F(LocalTimeTest, ToTimestampByKind) {
    struct Case {
        const char* zone;
        DateTimeKind kind;
        std::int64_t utc;
        std::int64_t local;
    };
    // UtcTime reads the clock fields as UTC whatever the kind, so it answers 0 throughout.
    // LocalTime does so only for Utc and treats Unspecified as local: midnight in Shanghai is
    // eight hours before UTC midnight, hence -28'800'000. Etc names carry an inverted sign, so
    // Etc/GMT-2 is two hours ahead of UTC.
    const Case cases[] = {
        {"Asia/Shanghai", DateTimeKind::Utc, 0, 0},
        {"Asia/Shanghai", DateTimeKind::Local, 0, -28'800'000},
        {"Asia/Shanghai", DateTimeKind::Unspecified, 0, -28'800'000},
        {"UTC", DateTimeKind::Local, 0, 0},
        {"Etc/GMT-2", DateTimeKind::Local, 0, -7'200'000},
        {"America/New_York", DateTimeKind::Unspecified, 0, 18'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        SetZone(c.zone);
        const DateTime midnight(1970, 1, 1, 0, 0, 0, c.kind);
        EXPECT_EQ(UtcTime::ToTimestamp(midnight), c.utc);
        EXPECT_EQ(LocalTime::ToTimestamp(midnight), c.local);
    }
}

TEST_F(LocalTimeTest, IsSameDayOnLocalCalendarDates) {
    SetZone("Asia/Shanghai");
    // Local midnight of 2023-11-15 in Shanghai is 16:00 UTC of the 14th.
    const std::int64_t localMidnight = 1'699'977'600'000;
    EXPECT_FALSE(LocalTime::IsSameDay(localMidnight - 1, localMidnight));
    EXPECT_TRUE(UtcTime::IsSameDay(localMidnight - 1, localMidnight));
    EXPECT_TRUE(LocalTime::IsSameDay(localMidnight, localMidnight + 86'399'999));
    // UTC midnight falls at 08:00 local: the other helper alone tells the days apart.
    const std::int64_t utcMidnight = 1'700'006'400'000;
    EXPECT_TRUE(LocalTime::IsSameDay(utcMidnight - 1, utcMidnight));
    EXPECT_FALSE(UtcTime::IsSameDay(utcMidnight - 1, utcMidnight));
}

TEST_F(LocalTimeTest, SummerTimeChanges) {
    SetZone("America/New_York");
    // 2023-03-12 02:00 EST jumps to 03:00 EDT (07:00 UTC); 2023-11-05 02:00 EDT falls back to 01:00 EST (06:00 UTC).
    const std::int64_t springForward = 1'678'604'400'000;
    const std::int64_t fallBack = 1'699'164'000'000;
    // The displayed hour goes from 1 straight to 3 in spring, and from 1 back to 1 in autumn,
    // although the instants are a millisecond apart.
    EXPECT_EQ(LocalTime::ToDateTime(springForward - 1).Hour(), 1);
    EXPECT_EQ(LocalTime::ToDateTime(springForward).Hour(), 3);
    EXPECT_EQ(LocalTime::ToDateTime(fallBack - 1).Hour(), 1);
    EXPECT_EQ(LocalTime::ToDateTime(fallBack).Hour(), 1);
    // A skipped wall time is read with the offset before the skip.
    EXPECT_EQ(LocalTime::ToTimestamp(DateTime(2023, 3, 12, 2, 30, 0, DateTimeKind::Local)), springForward + 1'800'000);
    // A repeated wall time is read as the later instant, in standard time.
    EXPECT_EQ(LocalTime::ToTimestamp(DateTime(2023, 11, 5, 1, 30, 0, DateTimeKind::Local)), fallBack + 1'800'000);
    // Wall times either side of the changes read back as they were made.
    EXPECT_EQ(LocalTime::ToTimestamp(LocalTime::ToDateTime(springForward - 1)), springForward - 1);
    EXPECT_EQ(LocalTime::ToTimestamp(LocalTime::ToDateTime(springForward)), springForward);
}

TEST_F(LocalTimeTest, CurrentTimestampInTheRepeatedHourIsTheClocksInstant) {
    SetZone("America/New_York");
    // Half an hour before the change, at 05:30 UTC, when 01:30 comes round for the first time.
    // Deriving the stamp from the wall time would pick the second 01:30 and be an hour late, so
    // the current timestamp must come from the clock's instant.
    const std::int64_t firstOneThirty = 1'699'162'200'000;
    SetNowMilliseconds(firstOneThirty);
    EXPECT_EQ(LocalTime::Now().Hour(), 1);
    EXPECT_EQ(LocalTime::CurrentTimestamp(), firstOneThirty);
    EXPECT_EQ(LocalTime::NowInSeconds(), UtcTime::NowInSeconds());
}

} // namespace
