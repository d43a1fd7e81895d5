/*
 * Finds zone offsets through the C library and turns wall times into instants by testing the
 * offsets found a day to either side.
 */
#include "engine/time/LocalZone.h"

#include "engine/base/Exception.h"

#include <algorithm>
#include <ctime>

namespace Engine {
namespace {

// Wider than any change of a zone's offset, so the offsets on either side of a change are seen.
constexpr std::int64_t kProbeSeconds = 86'400;

} // namespace

std::int64_t LocalZone::OffsetSeconds(std::int64_t utcSeconds) {
    const auto instant = static_cast<std::time_t>(utcSeconds);
    std::tm fields{};
    if (localtime_r(&instant, &fields) == nullptr) {
        throw ArgumentOutOfRangeException("The UTC time represents a date outside the local calendar's range.");
    }
    return fields.tm_gmtoff;
}

std::int64_t LocalZone::ToUtcSeconds(std::int64_t localSeconds) {
    const std::int64_t before = OffsetSeconds(localSeconds - kProbeSeconds);
    const std::int64_t after = OffsetSeconds(localSeconds + kProbeSeconds);
    const std::int64_t later = localSeconds - std::min(before, after);
    // A candidate counts only if the offset in force at that instant is the one used to compute
    // it.
    if (OffsetSeconds(later) == localSeconds - later) {
        return later;
    }
    const std::int64_t earlier = localSeconds - std::max(before, after);
    if (OffsetSeconds(earlier) == localSeconds - earlier) {
        return earlier;
    }
    // A skipped time: with offsets 3600 before and 7200 after, 02:30 fails both checks and becomes
    // 01:30 UTC, shown locally as 03:30.
    return localSeconds - before;
}

} // namespace Engine
