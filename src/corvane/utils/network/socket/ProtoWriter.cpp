/*
 * Encodes each primitive by appending to one growing byte vector, so the output follows the order
 * of the calls. A field is a WriteTag call followed by the write that fits its wire type.
 */
#include "corvane/utils/network/socket/ProtoWriter.h"

namespace Corvane::Utils::Network {

void ProtoWriter::WriteTag(int fieldNumber, ProtoWireType wireType) {
    // Field 2 as LengthDelimited gives 2 << 3 | 2 = 18.
    WriteVarint((static_cast<std::uint64_t>(fieldNumber) << 3) | static_cast<std::uint64_t>(wireType));
}

void ProtoWriter::WriteVarint(std::uint64_t value) {
    // The lowest seven bits go first, with the top bit set while more follow: 300 becomes AC 02,
    // and 0 still takes one byte.
    while (value >= 0x80) {
        m_Bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    m_Bytes.push_back(static_cast<std::uint8_t>(value));
}

void ProtoWriter::WriteFixed32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        m_Bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void ProtoWriter::WriteFixed64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        m_Bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void ProtoWriter::WriteLengthDelimited(std::span<const std::uint8_t> bytes) {
    WriteVarint(bytes.size());
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
}

} // namespace Corvane::Utils::Network
