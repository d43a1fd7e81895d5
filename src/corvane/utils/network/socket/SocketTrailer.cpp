/*
 * Cuts a message's check value down to the bytes that follow its packet, and compares a received
 * trailer with them.
 */
#include "corvane/utils/network/socket/SocketTrailer.h"

#include "corvane/utils/network/socket/SocketBaseMsg.h"

#include <algorithm>

namespace Corvane::Utils::Network {

SocketTrailer::Bytes SocketTrailer::FromCheckValue(const std::array<std::uint8_t, 4>& crc) noexcept {
    return {crc[0], crc[1]};
}

bool SocketTrailer::Matches(const SocketBaseMsg& message, std::span<const std::uint8_t> trailer) noexcept {
    const Bytes expected = FromCheckValue(message.crc());
    // A trailer of any other length does not match.
    return std::ranges::equal(expected, trailer);
}

} // namespace Corvane::Utils::Network
