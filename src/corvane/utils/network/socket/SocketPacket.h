#pragma once

#include <cstdint>
#include <vector>

namespace Corvane::Utils::Network {

// The parts of one received packet: length field, head, body and check trailer.
class SocketPacket {
public:
    virtual ~SocketPacket() = default;

    // Length field + 4.
    int totalSize = 0;
    // The length field: head and body, not the field itself nor the trailer.
    int headWithBodySize = 0;

    int headSize() const noexcept { return static_cast<int>(headBytes.size()); }
    const std::vector<std::uint8_t>& GetLengthBytes() const noexcept { return lengthBytes; }
    const std::vector<std::uint8_t>& GetHeadBytes() const noexcept { return headBytes; }
    const std::vector<std::uint8_t>& GetBodyBytes() const noexcept { return bodyBytes; }
    const std::vector<std::uint8_t>& GetCRCBytes() const noexcept { return crcBytes; }

protected:
    int lengthSize = 0;
    int bodySize = 0;
    std::vector<std::uint8_t> lengthBytes;
    std::vector<std::uint8_t> headBytes;
    std::vector<std::uint8_t> bodyBytes;
    std::vector<std::uint8_t> crcBytes;
};

} // namespace Corvane::Utils::Network
