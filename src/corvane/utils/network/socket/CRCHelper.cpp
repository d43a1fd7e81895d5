#include "corvane/utils/network/socket/CRCHelper.h"

#include "engine/base/Exception.h"

#include <limits>

#include <zlib.h>

namespace Corvane::Utils::Network {
namespace {

constexpr std::uint8_t kMessageEnd = 11;

void PutInt32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Serialization header (record 0: root id 1, header id -1, version 1.0), then the start of the
// record of a one-dimensional array (record 15, object id 1). Never changes, so its CRC is kept.
constexpr std::array<std::uint8_t, 22> kRecordStart = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                       0x00, 0x0F, 0x01, 0x00, 0x00, 0x00};
// Primitive type 2: the elements are bytes.
constexpr std::uint8_t kByteElements = 2;

std::uint32_t RecordStartCrc() {
    static const auto crc = static_cast<std::uint32_t>(::crc32(0, kRecordStart.data(), kRecordStart.size()));
    return crc;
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
    return static_cast<std::uint32_t>(::crc32(crc32, buffer.data() + offset, static_cast<uInt>(length)));
}

std::uint32_t CRCHelper::CalcCRC(std::span<const std::uint8_t> source, std::uint32_t crc) {
    if (source.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Engine::ArgumentOutOfRangeException("A serialised array holds at most 2^31 - 1 bytes.");
    }
    // The kept CRC of the constant start only serves a CRC that begins from 0.
    crc = crc == 0 ? RecordStartCrc() : CalculateCRC32(crc, kRecordStart, 0, static_cast<int>(kRecordStart.size()));
    std::array<std::uint8_t, 5> count{};
    PutInt32(count.data(), static_cast<std::uint32_t>(source.size()));
    count[4] = kByteElements;
    crc = CalculateCRC32(crc, count, 0, static_cast<int>(count.size()));
    crc = CalculateCRC32(crc, source, 0, static_cast<int>(source.size()));
    return CalculateCRC32(crc, std::span(&kMessageEnd, 1), 0, 1);
}

std::array<std::uint8_t, 4> CRCHelper::CalcCRCBytes(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, 4> value{};
    PutInt32(value.data(), CalcCRC(bytes, 0));
    return value;
}

} // namespace Corvane::Utils::Network
