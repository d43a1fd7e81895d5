#pragma once

#include "corvane/utils/network/utils/BitEndian.h"
#include "engine/net/IPEndPoint.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Corvane::Utils::Network {

// Byte-order conversions, byte-array copies and address parsing for the network client.
class NetworkUtil {
public:
    // "host:port", split at the last ':' so that an IPv6 host keeps its own colons. No ':' raises
    // ArgumentOutOfRangeException, a port that is no decimal int FormatException, then as below.
    static Engine::IPEndPoint ToIPEndPoint(std::string_view address);
    // A host that is no literal IP address raises FormatException, a port outside 0..65535
    // ArgumentOutOfRangeException. No name is ever looked up.
    static Engine::IPEndPoint ToIPEndPoint(std::string_view host, int port);

    static std::vector<std::uint8_t> DoConvertIntToBit(std::int32_t num, BitEndian endian = BitEndian::Big);
    // Fewer than 4 bytes from startIndex raise ArgumentOutOfRangeException.
    static std::int32_t DoConvertBitToInt(std::span<const std::uint8_t> bytes, int startIndex = 0,
                                          BitEndian endian = BitEndian::Big);
    // length bytes from start, shortened to the end of buffer (the rest stays 0); Little reverses them.
    static std::vector<std::uint8_t> DoByteCopyWithEndian(std::span<const std::uint8_t> buffer, int length,
                                                          int start = 0, BitEndian endian = BitEndian::Big);
    // Copies bytesAdd into bytes from offset, stopping at the end of either.
    static void DoReplace(std::span<std::uint8_t> bytes, std::span<const std::uint8_t> bytesAdd, int offset = 0);
    // offset zero bytes, bytes1, bytes2; when either is empty the other comes back alone, without the zeros.
    static std::vector<std::uint8_t> Combine(std::span<const std::uint8_t> bytes1, std::span<const std::uint8_t> bytes2,
                                             int offset = 0);
};

} // namespace Corvane::Utils::Network
