/*
 * Names five severities, numbered in rising order from 0 to 4.
 */
#pragma once

#include <cstdint>

namespace Corvane {

enum class GameFrameworkLogLevel : std::uint8_t { Debug = 0, Info = 1, Warning = 2, Error = 3, Fatal = 4 };

} // namespace Corvane
