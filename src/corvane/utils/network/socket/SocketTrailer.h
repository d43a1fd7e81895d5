#pragma once

#include "corvane/utils/network/socket/SocketConstant.h"

#include <array>
#include <cstdint>
#include <span>

namespace Corvane::Utils::Network {

class SocketBaseMsg;

// The check bytes a server puts after each packet, derived from the message's 4-byte check value.
// This is the one place that rule lives: the client checks received packets with it and test
// servers build their packets with it.
class SocketTrailer {
public:
    using Bytes = std::array<std::uint8_t, SocketConstant::CRC_SIZE>;

    // The first two bytes of the check value: the CRC-32's low 16 bits, least significant first.
    static Bytes FromCheckValue(const std::array<std::uint8_t, 4>& crc) noexcept;
    // Whether trailer holds exactly the bytes FromCheckValue gives for the message.
    static bool Matches(const SocketBaseMsg& message, std::span<const std::uint8_t> trailer) noexcept;
};

} // namespace Corvane::Utils::Network
