#pragma once

#include <cstdint>

namespace Corvane::Utils::Network {

enum class BitEndian : std::int32_t {
    Little = 0, // least significant byte first
    Big = 1,    // most significant byte first: network order, the default wherever an order is optional
};

} // namespace Corvane::Utils::Network
