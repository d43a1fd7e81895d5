#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>

namespace Corvane::Utils {

// Clock readings and calendar days in the device's time zone. Timestamps are the same UTC-based
// milliseconds as UtcTime's.
class LocalTime {
public:
    static Engine::DateTime Now();
    // The same instant as UtcTime::CurrentTimestamp, also within the hour that repeats when clocks go back.
    static std::int64_t CurrentTimestamp();
    static std::int32_t NowInSeconds();
    static Engine::DateTime ToDateTime(std::int64_t unixMilliseconds);
    // An unspecified value is read as local time, a UTC value as it is.
    static std::int64_t ToTimestamp(const Engine::DateTime& localTime);
    static bool IsSameDay(std::int64_t timestamp1, std::int64_t timestamp2);
};

} // namespace Corvane::Utils
