#pragma once

#include <cstdint>

namespace Corvane::Utils {

// The unit of a task's delay.
enum class PeTimeEnum : std::int32_t {
    MILLISECOND = 0,
    SECOND = 1,
    MINUTE = 2,
    HOUR = 3,
    DAY = 4,
};

} // namespace Corvane::Utils
