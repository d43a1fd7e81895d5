#pragma once

#include <cstdint>

namespace Corvane::Utils::Network {

// The module byte of a packet head.
enum class TyvoSocketModule : std::int32_t {
    COMMON = 0,
};

} // namespace Corvane::Utils::Network
