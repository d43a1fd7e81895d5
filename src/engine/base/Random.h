#pragma once

#include <cstdint>

namespace Engine {

// The engine's pseudo-random numbers. Seeded from the system at first use; InitState makes the
// sequence repeatable. Main thread only.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // Uniform over minInclusive..maxExclusive-1; minInclusive itself when that range is empty.
    static int Range(int minInclusive, int maxExclusive);
};

} // namespace Engine
