/*
 * Answers the current time in ticks, from an installed source if there is one and otherwise from
 * the system clock.
 */
#include "engine/time/SystemClock.h"

#include <chrono>
#include <utility>

namespace Engine {
namespace {

// 1970-01-01 00:00:00 in ticks since 0001-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

SystemClock::Source& InstalledSource() {
    static SystemClock::Source source;
    return source;
}

std::int64_t SystemTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // system_clock counts from 1970, so the epoch's ticks are added to count from year 1.
    return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count();
}

} // namespace

std::int64_t SystemClock::UtcNowTicks() {
    const Source& source = InstalledSource();
    // An empty std::function tests false.
    return source ? source() : SystemTicks();
}

SystemClock::Source SystemClock::SetSource(Source source) {
    return std::exchange(InstalledSource(), std::move(source));
}

} // namespace Engine
