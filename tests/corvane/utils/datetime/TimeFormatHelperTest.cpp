/*
 * Checks how millisecond durations become text, either with units chosen by size or as hours,
 * minutes and seconds. Table rows sit on both sides of each unit change and at the limits of the
 * 64-bit range. Each row runs through TimeFormatHelper and UtcTime, which must agree.
 */
#include "corvane/utils/datetime/TimeFormatHelper.h"

#include "corvane/utils/datetime/UtcTime.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

using Corvane::Utils::TimeFormatHelper;
using Corvane::Utils::TimeUnit;
using Corvane::Utils::UtcTime;

TEST(TimeFormatHelperTest, FormatDuration) {
    struct Case {
        std::int64_t ms;
        // Smallest leading unit for which the split form is used; a shorter duration falls back to
        // plain seconds. So 1'800'000 ms with Hours gives "1800s", while 3'723'000 ms gives "1h
        // 2m". A value above Days always yields seconds, and one below Seconds acts like Seconds.
        TimeUnit minimalUnit;
        const char* text;
    };
    // Partial seconds are dropped and the sign is ignored: 59'999 gives "59s" and -65'000 gives
    // "01m05s". The minimum 64-bit value has no positive counterpart in that type, so its row
    // guards against a plain negation.
    const Case cases[] = {
        {0, TimeUnit::Seconds, "0s"},
        {59'999, TimeUnit::Seconds, "59s"},
        {60'000, TimeUnit::Seconds, "01m00s"},
        {65'000, TimeUnit::Seconds, "01m05s"},
        {-65'000, TimeUnit::Seconds, "01m05s"},
        {3'599'999, TimeUnit::Seconds, "59m59s"},
        {3'600'000, TimeUnit::Seconds, "1h 0m"},
        {3'723'000, TimeUnit::Seconds, "1h 2m"},
        {86'399'999, TimeUnit::Seconds, "23h 59m"},
        {86'400'000, TimeUnit::Seconds, "1d 0h"},
        {90'061'000, TimeUnit::Seconds, "1d 1h"},
        {1'800'000, TimeUnit::Hours, "1800s"},
        {65'000, TimeUnit::Minutes, "01m05s"},
        {59'000, TimeUnit::Minutes, "59s"},
        {3'723'000, TimeUnit::Hours, "1h 2m"},
        {7'200'000, TimeUnit::Days, "7200s"},
        {90'061'000, TimeUnit::Hours, "1d 1h"},
        {90'061'000, TimeUnit::Days, "1d 1h"},
        {90'061'000, static_cast<TimeUnit>(4), "90061s"},
        {3'723'000, static_cast<TimeUnit>(-1), "1h 2m"},
        {864'000'000'000, TimeUnit::Seconds, "10000d 0h"},
        {std::numeric_limits<std::int64_t>::max(), TimeUnit::Seconds, "106751991167d 7h"},
        {std::numeric_limits<std::int64_t>::min(), TimeUnit::Seconds, "106751991167d 7h"},
        {std::numeric_limits<std::int64_t>::min(), static_cast<TimeUnit>(4), "9223372036854775s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(TimeFormatHelper::FormatDuration(c.ms, c.minimalUnit), c.text);
        EXPECT_EQ(UtcTime::FormatDuration(c.ms, c.minimalUnit), c.text);
    }
}

TEST(TimeFormatHelperTest, FormatDurationDefaultsToSeconds) {
    EXPECT_EQ(TimeFormatHelper::FormatDuration(65'000), "01m05s");
    EXPECT_EQ(UtcTime::FormatDuration(3'723'000), "1h 2m");
}

TEST(TimeFormatHelperTest, ToHHMMSS) {
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    // Hours are not wrapped into days: 360'000'000 ms is 360'000 s, hence "100:00:00". Two digits
    // are a minimum width, not a limit.
    const Case cases[] = {
        {0, "00:00:00"},
        {999, "00:00:00"},
        {3'723'000, "01:02:03"},
        {86'399'000, "23:59:59"},
        {360'000'000, "100:00:00"},
        {-61'000, "00:01:01"},
        {std::numeric_limits<std::int64_t>::min(), "2562047788015:12:55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(TimeFormatHelper::ToHHMMSS(c.ms), c.text);
        EXPECT_EQ(UtcTime::ToHHMMSS(c.ms), c.text);
    }
}

} // namespace
