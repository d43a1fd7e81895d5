/*
 * Measures instants from one shared epoch value to turn engine dates into signed millisecond
 * counts and back; LocalTime builds on the same two conversions. Duration texts are handed on to
 * TimeFormatHelper.
 */
#include "corvane/utils/datetime/UtcTime.h"

namespace Corvane::Utils {

const Engine::DateTime UtcTime::m_UnixEpoch(1970, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc);

Engine::DateTime UtcTime::Now() {
    return Engine::DateTime::UtcNow();
}

std::int64_t UtcTime::CurrentTimestamp() {
    return ToTimestamp(Now());
}

std::int32_t UtcTime::NowInSeconds() {
    // Through the integer count of seconds, so the wrap past 2038 is the same on every machine.
    const std::int64_t seconds = Now().TicksSince(m_UnixEpoch) / Engine::DateTime::kTicksPerSecond;
    return static_cast<std::int32_t>(seconds);
}

Engine::DateTime UtcTime::ToDateTime(std::int64_t unixMilliseconds) {
    return m_UnixEpoch.AddMilliseconds(unixMilliseconds);
}

std::int64_t UtcTime::ToTimestamp(const Engine::DateTime& utcTime) {
    // Integer division cuts toward zero, so half a millisecond before the epoch gives 0, not -1.
    return utcTime.TicksSince(m_UnixEpoch) / Engine::DateTime::kTicksPerMillisecond;
}

bool UtcTime::IsSameDay(std::int64_t timestamp1, std::int64_t timestamp2) {
    // Compares UTC calendar dates, not distance: 86,399,999 and 86,400,000 are one millisecond
    // apart yet on different days.
    return ToDateTime(timestamp1).Date() == ToDateTime(timestamp2).Date();
}

std::string UtcTime::FormatDuration(std::int64_t durationMs, TimeUnit minimalUnit) {
    return TimeFormatHelper::FormatDuration(durationMs, minimalUnit);
}

std::string UtcTime::ToHHMMSS(std::int64_t totalMs) {
    return TimeFormatHelper::ToHHMMSS(totalMs);
}

} // namespace Corvane::Utils
