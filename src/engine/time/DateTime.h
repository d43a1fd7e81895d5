#pragma once

#include <compare>
#include <cstdint>

namespace Engine {

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date-time from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999 in 100-nanosecond
// ticks, with the kind of clock it was read on. Arithmetic leaving that range raises
// ArgumentOutOfRangeException; comparisons look at the ticks only, as the kind is only a label.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The device clock, as UTC and as local time.
    static DateTime UtcNow();
    static DateTime Now();

    std::int64_t Ticks() const noexcept { return m_Ticks; }
    DateTimeKind Kind() const noexcept { return m_Kind; }
    // Midnight at the start of the same calendar day, same kind.
    DateTime Date() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    DateTime AddMilliseconds(std::int64_t milliseconds) const;
    // Ticks from other to this one.
    std::int64_t TicksSince(const DateTime& other) const noexcept { return m_Ticks - other.m_Ticks; }

    // A UTC value is already universal; a local or unspecified one is read as local time.
    DateTime ToUniversalTime() const;
    // A local value stays; a UTC or unspecified one is read as UTC.
    DateTime ToLocalTime() const;

    friend bool operator==(const DateTime& a, const DateTime& b) noexcept { return a.m_Ticks == b.m_Ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) noexcept { return a.m_Ticks <=> b.m_Ticks; }

private:
    static DateTime ShiftedBySeconds(std::int64_t ticks, std::int64_t seconds, DateTimeKind kind);

    std::int64_t m_Ticks;
    DateTimeKind m_Kind;
};

} // namespace Engine
