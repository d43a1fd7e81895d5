#pragma once

#include <cstdint>
#include <string>

namespace Corvane::Utils {

enum class TimeUnit : std::int32_t { Seconds = 0, Minutes = 1, Hours = 2, Days = 3 };

// Duration texts for the time helpers. The sign of a duration is dropped.
class TimeFormatHelper {
public:
    // "1d 1h", "1h 2m", "01m05s" or "59s": the largest form whose unit is at least minimalUnit and
    // which the duration fills; whole seconds when none does. A unit above Days allows only seconds.
    static std::string FormatDuration(std::int64_t durationMs, TimeUnit minimalUnit = TimeUnit::Seconds);
    // "HH:MM:SS", the hours not bounded by 24 ("100:00:00").
    static std::string ToHHMMSS(std::int64_t totalMs);
};

} // namespace Corvane::Utils
