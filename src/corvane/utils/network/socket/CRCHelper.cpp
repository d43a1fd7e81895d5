#include "corvane/utils/network/socket/CRCHelper.h"

#include "engine/base/Exception.h"

#include <limits>

#include <isa-l/crc.h>

namespace Corvane::Utils::Network {
namespace {

// The CRC register is worked on here as it stands between bytes, that is before the final
// inversion; the library's calls take and give the inverted form.
constexpr std::uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? kPolynomial ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

constexpr std::uint32_t Step(std::uint32_t reg, std::uint8_t byte) {
    return kCrcTable[(reg ^ byte) & 0xFF] ^ (reg >> 8);
}

// Serialization header (record 0: root id 1, header id -1, version 1.0), then the start of the
// record of a one-dimensional array (record 15, object id 1).
constexpr std::array<std::uint8_t, 22> kRecordStart = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                       0x00, 0x0F, 0x01, 0x00, 0x00, 0x00};
// Primitive type 2: the elements are bytes. Follows the 4-byte element count.
constexpr std::uint8_t kByteElements = 2;
constexpr std::uint8_t kMessageEnd = 11;
constexpr int kCountSize = 4;

// The register after the count (least significant byte first) and the element type.
constexpr std::uint32_t AfterCount(std::uint32_t reg, std::uint32_t count) {
    for (int i = 0; i < kCountSize; ++i) {
        reg = Step(reg, static_cast<std::uint8_t>(count >> (8 * i)));
    }
    return Step(reg, kByteElements);
}

// The register after record start, count and element type when the CRC begins from 0. The register
// update is linear in the bytes, so that register is a constant XOR one term per byte of the count.
constexpr std::uint32_t kStartRegister = [] {
    std::uint32_t reg = ~0u;
    for (const std::uint8_t byte : kRecordStart) {
        reg = Step(reg, byte);
    }
    return reg;
}();
constexpr std::uint32_t kAfterEmptyCount = AfterCount(kStartRegister, 0);

constexpr std::array<std::array<std::uint32_t, 256>, kCountSize> kCountTerms = [] {
    std::array<std::array<std::uint32_t, 256>, kCountSize> terms{};
    for (int i = 0; i < kCountSize; ++i) {
        for (std::uint32_t byte = 0; byte < 256; ++byte) {
            terms[static_cast<std::size_t>(i)][byte] = AfterCount(0, byte << (8 * i)) ^ AfterCount(0, 0);
        }
    }
    return terms;
}();

std::uint32_t AfterCountFromZero(std::uint32_t count) {
    return kAfterEmptyCount ^ kCountTerms[0][count & 0xFF] ^ kCountTerms[1][(count >> 8) & 0xFF] ^
           kCountTerms[2][(count >> 16) & 0xFF] ^ kCountTerms[3][count >> 24];
}

std::uint32_t Update(std::uint32_t crc, const std::uint8_t* bytes, std::size_t count) {
    return count == 0 ? crc : crc32_gzip_refl(crc, bytes, count);
}

} // namespace

std::uint32_t CRCHelper::CalculateCRC32(std::uint32_t crc32, std::span<const std::uint8_t> buffer, int offset,
                                        int length) {
    if (length < 1) {
        return crc32;
    }
    if (offset < 0 || static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(length) > buffer.size()) {
        throw Engine::ArgumentOutOfRangeException("The range lies outside the buffer.");
    }
    return Update(crc32, buffer.data() + offset, static_cast<std::size_t>(length));
}

std::uint32_t CRCHelper::CalcCRC(std::span<const std::uint8_t> source, std::uint32_t crc) {
    if (source.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Engine::ArgumentOutOfRangeException("A serialised array holds at most 2^31 - 1 bytes.");
    }
    const auto count = static_cast<std::uint32_t>(source.size());
    const std::uint32_t beforeBytes = crc == 0
                                          ? AfterCountFromZero(count)
                                          : AfterCount(~Update(crc, kRecordStart.data(), kRecordStart.size()), count);
    const std::uint32_t afterBytes = ~Update(~beforeBytes, source.data(), source.size());
    return ~Step(afterBytes, kMessageEnd);
}

std::array<std::uint8_t, 4> CRCHelper::CalcCRCBytes(std::span<const std::uint8_t> bytes) {
    const std::uint32_t crc = CalcCRC(bytes, 0);
    return {static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc >> 16),
            static_cast<std::uint8_t>(crc >> 24)};
}

} // namespace Corvane::Utils::Network
