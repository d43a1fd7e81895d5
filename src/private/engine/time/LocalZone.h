#pragma once

#include <cstdint>

namespace Engine {

// The device's time zone, as the C library reads it from TZ (call tzset after changing TZ).
// Times are whole seconds since 1970-01-01 00:00:00: UTC instants, or local wall times counted as if
// they were UTC.
class LocalZone {
public:
    // How far local time is ahead of UTC at the given instant.
    static std::int64_t OffsetSeconds(std::int64_t utcSeconds);
    // The instant a local wall time stands for. A wall time that occurs twice (clocks turned back)
    // is read as the later of the two, with the smaller offset (standard time when summer time ends);
    // a wall time skipped when clocks go forward is read with the offset in force before the skip.
    static std::int64_t ToUtcSeconds(std::int64_t localSeconds);
};

} // namespace Engine
