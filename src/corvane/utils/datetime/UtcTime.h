#pragma once

#include "corvane/utils/datetime/TimeFormatHelper.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <string>

namespace Corvane::Utils {

// Clock readings and Unix timestamps in UTC. A timestamp is a signed count of milliseconds since
// 1970-01-01 00:00:00 UTC. Readings come from Engine::SystemClock.
class UtcTime {
public:
    static const Engine::DateTime m_UnixEpoch;

    static Engine::DateTime Now();
    static std::int64_t CurrentTimestamp();
    // Seconds since the epoch in 32 bits: from 2038-01-19 03:14:08 UTC on the count wraps to negative.
    static std::int32_t NowInSeconds();
    // Raises ArgumentOutOfRangeException beyond the years 1 to 9999.
    static Engine::DateTime ToDateTime(std::int64_t unixMilliseconds);
    // The kind is not looked at: a local value is read as if it were UTC.
    static std::int64_t ToTimestamp(const Engine::DateTime& utcTime);
    static bool IsSameDay(std::int64_t timestamp1, std::int64_t timestamp2);
    static std::string FormatDuration(std::int64_t durationMs, TimeUnit minimalUnit = TimeUnit::Seconds);
    static std::string ToHHMMSS(std::int64_t totalMs);
};

} // namespace Corvane::Utils
