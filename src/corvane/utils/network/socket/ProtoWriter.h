#pragma once

#include "corvane/utils/network/socket/ProtoWireType.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Corvane::Utils::Network {

// Appends the wire primitives of the body codec: tags, base-128 varints, little-endian fixed
// numbers and length-prefixed byte runs.
class ProtoWriter {
public:
    void WriteTag(int fieldNumber, ProtoWireType wireType);
    void WriteVarint(std::uint64_t value);
    void WriteFixed32(std::uint32_t value);
    void WriteFixed64(std::uint64_t value);
    void WriteLengthDelimited(std::span<const std::uint8_t> bytes);

    std::vector<std::uint8_t> TakeBytes() noexcept { return std::move(m_Bytes); }

private:
    std::vector<std::uint8_t> m_Bytes;
};

} // namespace Corvane::Utils::Network
