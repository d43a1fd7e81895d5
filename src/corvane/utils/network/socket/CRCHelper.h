#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace Corvane::Utils::Network {

// The check value of a message: the standard CRC-32 (reflected polynomial EDB88320, register preset
// to all ones, result inverted; "123456789" gives CBF43926) of the message's bytes wrapped in the
// record form of a serialised byte array. The bytes go through a vectorised CRC-32 in one pass; the
// constant wrapper around them costs a few table look-ups.
class CRCHelper {
public:
    // The CRC-32 of length bytes of buffer from offset, continuing from crc32 (0 to begin). A length
    // below 1 answers crc32 unchanged; a range outside buffer raises ArgumentOutOfRangeException.
    static std::uint32_t CalculateCRC32(std::uint32_t crc32, std::span<const std::uint8_t> buffer, int offset,
                                        int length);
    // The CRC-32 of source in the serialised-byte-array record: a 17-byte serialization header, a
    // 10-byte array-of-bytes record carrying the element count, the bytes, then a 1-byte end record.
    static std::uint32_t CalcCRC(std::span<const std::uint8_t> source, std::uint32_t crc = 0);
    // CalcCRC(bytes) as 4 bytes, least significant first.
    static std::array<std::uint8_t, 4> CalcCRCBytes(std::span<const std::uint8_t> bytes);
};

} // namespace Corvane::Utils::Network
