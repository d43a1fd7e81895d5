/*
 * Converts between a tick count and calendar fields, and between UTC and local time. A tick is 100
 * nanoseconds and tick 0 is midnight of 1 January of year 1. Dates go through std::chrono, whose
 * days count from 1970, so the epoch offset is applied both ways. Results that leave the tick
 * range raise ArgumentOutOfRangeException.
 */
#include "engine/time/DateTime.h"

#include "engine/base/Exception.h"
#include "engine/time/LocalZone.h"
#include "engine/time/SystemClock.h"

#include <chrono>

namespace Engine {
namespace {

// The 719,162 days from year 1 to 1970, times 864,000,000,000 ticks a day.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t kTicksPerMinute = 600'000'000;
constexpr std::int64_t kTicksPerHour = 36'000'000'000;

void CheckTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks) {
        throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and "
                                          "DateTime.MaxValue.Ticks. (Parameter 'ticks')");
    }
}

// Division truncates toward zero, so the comparison takes off one more day when there is a
// negative remainder. One tick before 1970 gives 0 - 1 = -1, which is 31 December 1969.
std::chrono::year_month_day CalendarDate(std::int64_t ticks) {
    const std::chrono::sys_days days{std::chrono::days{(ticks - kUnixEpochTicks) / DateTime::kTicksPerDay -
                                                       ((ticks - kUnixEpochTicks) % DateTime::kTicksPerDay < 0)}};
    return std::chrono::year_month_day{days};
}

// Needs no rounding fix, since ticks are never negative and tick 0 is a midnight.
std::int64_t TimeOfDay(std::int64_t ticks) {
    return ticks % DateTime::kTicksPerDay;
}

// Seconds since 1970 of a tick count, rounded down, with the ticks of the second left over.
std::int64_t FloorSeconds(std::int64_t ticks) {
    const std::int64_t sinceEpoch = ticks - kUnixEpochTicks;
    return sinceEpoch / DateTime::kTicksPerSecond - (sinceEpoch % DateTime::kTicksPerSecond < 0);
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_Ticks(ticks), m_Kind(kind) {
    CheckTicks(ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : m_Ticks(0), m_Kind(kind) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows month lengths and leap years, so 29 February 2023 is refused. A second of 60 is
    // refused too.
    if (year < 1 || year > 9999 || !date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    // Negative before 1970. For 2 January 1970, 01:00, it is 1, and the sum is the epoch plus
    // 864,000,000,000 plus 36,000,000,000 ticks.
    const std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
    m_Ticks = kUnixEpochTicks + days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
              second * kTicksPerSecond;
}

DateTime DateTime::UtcNow() {
    return DateTime(SystemClock::UtcNowTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Date() const {
    return DateTime(m_Ticks - TimeOfDay(m_Ticks), m_Kind);
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(m_Ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(m_Ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(m_Ticks).day()));
}

int DateTime::Hour() const {
    return static_cast<int>(TimeOfDay(m_Ticks) / kTicksPerHour);
}

// For 13:45:30 the division gives 825 whole minutes since midnight, and 825 % 60 is 45. Second and
// Millisecond work the same way.
int DateTime::Minute() const {
    return static_cast<int>(TimeOfDay(m_Ticks) / kTicksPerMinute % 60);
}

int DateTime::Second() const {
    return static_cast<int>(TimeOfDay(m_Ticks) / kTicksPerSecond % 60);
}

int DateTime::Millisecond() const {
    return static_cast<int>(TimeOfDay(m_Ticks) / kTicksPerMillisecond % 1000);
}

// Works on plain ticks and keeps the kind, so a local time gets no correction when the step
// crosses a clock change.
DateTime DateTime::AddMilliseconds(std::int64_t milliseconds) const {
    // Beyond this many milliseconds every start lands outside the range, and the product would overflow.
    constexpr std::int64_t kMaxMilliseconds = kMaxTicks / kTicksPerMillisecond + 1;
    // Must come before the multiplication, as signed overflow is undefined and could not be
    // detected afterwards.
    if (milliseconds > kMaxMilliseconds || milliseconds < -kMaxMilliseconds) {
        throw ArgumentOutOfRangeException("Value to add was out of range. (Parameter 'value')");
    }
    const std::int64_t ticks = m_Ticks + milliseconds * kTicksPerMillisecond;
    if (ticks < 0 || ticks > kMaxTicks) {
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime. "
                                          "(Parameter 'value')");
    }
    return DateTime(ticks, m_Kind);
}

// Any kind other than Utc is read as local time.
DateTime DateTime::ToUniversalTime() const {
    if (m_Kind == DateTimeKind::Utc) {
        return *this;
    }
    const std::int64_t local = FloorSeconds(m_Ticks);
    // Only the difference in whole seconds is applied, so the fraction of the second survives. Two
    // hours ahead of UTC, local 12:00 maps to 10:00, a shift of -7200.
    return ShiftedBySeconds(m_Ticks, LocalZone::ToUtcSeconds(local) - local, DateTimeKind::Utc);
}

// Any kind other than Local is read as UTC. The offset is asked for this very instant, so it can
// differ between dates.
DateTime DateTime::ToLocalTime() const {
    if (m_Kind == DateTimeKind::Local) {
        return *this;
    }
    return ShiftedBySeconds(m_Ticks, LocalZone::OffsetSeconds(FloorSeconds(m_Ticks)), DateTimeKind::Local);
}

DateTime DateTime::ShiftedBySeconds(std::int64_t ticks, std::int64_t seconds, DateTimeKind kind) {
    const std::int64_t shifted = ticks + seconds * kTicksPerSecond;
    // Checked here so that the message speaks of the conversion. Midnight of 1 January of year 1,
    // two hours ahead of UTC, would become negative and is refused.
    if (shifted < 0 || shifted > kMaxTicks) {
        throw ArgumentOutOfRangeException("The time zone conversion leaves the DateTime range.");
    }
    return DateTime(shifted, kind);
}

} // namespace Engine
