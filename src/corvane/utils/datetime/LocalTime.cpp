#include "corvane/utils/datetime/LocalTime.h"

#include "corvane/utils/datetime/UtcTime.h"

namespace Corvane::Utils {

Engine::DateTime LocalTime::Now() {
    return Engine::DateTime::Now();
}

std::int64_t LocalTime::CurrentTimestamp() {
    // Read as UTC: a local wall time in the repeated hour names two instants, and converting it back
    // would pick the wrong one for half of that hour.
    return UtcTime::ToTimestamp(Engine::DateTime::UtcNow());
}

std::int32_t LocalTime::NowInSeconds() {
    // Divided toward zero like UtcTime::NowInSeconds, so the two agree even for a clock set before 1970.
    return static_cast<std::int32_t>(CurrentTimestamp() / 1'000);
}

Engine::DateTime LocalTime::ToDateTime(std::int64_t unixMilliseconds) {
    return UtcTime::ToDateTime(unixMilliseconds).ToLocalTime();
}

std::int64_t LocalTime::ToTimestamp(const Engine::DateTime& localTime) {
    return UtcTime::ToTimestamp(localTime.ToUniversalTime());
}

bool LocalTime::IsSameDay(std::int64_t timestamp1, std::int64_t timestamp2) {
    return ToDateTime(timestamp1).Date() == ToDateTime(timestamp2).Date();
}

} // namespace Corvane::Utils
