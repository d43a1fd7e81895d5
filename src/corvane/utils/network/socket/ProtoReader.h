#pragma once

#include "corvane/utils/network/socket/ProtoWireType.h"

#include <cstdint>
#include <span>

namespace Corvane::Utils::Network {

struct ProtoTag {
    int fieldNumber;
    ProtoWireType wireType;
};

// Reads the wire primitives of the body codec from a byte run it never reads past. Truncated or
// malformed input raises Engine::FormatException.
class ProtoReader {
public:
    // Nested messages deeper than this are refused, so hostile input cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    explicit ProtoReader(std::span<const std::uint8_t> bytes, int depth = 0);

    bool AtEnd() const noexcept { return m_Bytes.empty(); }
    // A field number from 1 to 2^29 - 1 and a wire type of this codec (groups are refused).
    ProtoTag ReadTag();
    std::uint64_t ReadVarint();
    std::uint32_t ReadFixed32();
    std::uint64_t ReadFixed64();
    std::span<const std::uint8_t> ReadLengthDelimited();
    // Passes over the value of a field nobody asked for.
    void Skip(ProtoWireType wireType);
    // A reader over a nested message's bytes, one level deeper.
    ProtoReader Nested(std::span<const std::uint8_t> bytes) const;

private:
    std::span<const std::uint8_t> Take(std::size_t count);

    std::span<const std::uint8_t> m_Bytes;
    int m_Depth;
};

} // namespace Corvane::Utils::Network
