#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// The device's wall clock, read as 100-nanosecond ticks since 0001-01-01 00:00:00 UTC. Tests install a
// source of their own so that readings are repeatable.
class SystemClock {
public:
    using Source = std::function<std::int64_t()>;

    static std::int64_t UtcNowTicks();
    // Installs a source (null restores the system clock) and answers the previous one.
    static Source SetSource(Source source);
};

} // namespace Engine
