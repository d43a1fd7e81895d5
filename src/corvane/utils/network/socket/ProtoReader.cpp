/*
 * Reads protocol-buffer primitives from the front of a byte span. All reading ends in Take, which
 * checks the remaining length and shortens the span, so the position is simply what is left. The
 * reader copies nothing: the message must outlive both the reader and the spans it returns. Errors
 * in the bytes are raised as FormatException.
 */
#include "corvane/utils/network/socket/ProtoReader.h"

#include "engine/base/Exception.h"

namespace Corvane::Utils::Network {
namespace {

constexpr std::uint64_t kMaxFieldNumber = (1u << 29) - 1;
constexpr int kMaxVarintBytes = 10;

} // namespace

ProtoReader::ProtoReader(std::span<const std::uint8_t> bytes, int depth) : m_Bytes(bytes), m_Depth(depth) {
    // Checked on construction, before any nested byte is read, so the depth of nested messages
    // bounds the recursion of the caller.
    if (depth > kMaxDepth) {
        throw Engine::FormatException("Protocol message nested too deeply.");
    }
}

ProtoTag ProtoReader::ReadTag() {
    const std::uint64_t tag = ReadVarint();
    // The low three bits are the wire type and the rest the field number: 0x1A is 26, giving field
    // 3 and wire type 2.
    const std::uint64_t fieldNumber = tag >> 3;
    const auto wireType = static_cast<ProtoWireType>(tag & 7);
    // The upper bound also guarantees that the cast to int below loses nothing.
    if (fieldNumber == 0 || fieldNumber > kMaxFieldNumber) {
        throw Engine::FormatException("Protocol message has an invalid field number.");
    }
    switch (wireType) {
    case ProtoWireType::Varint:
    case ProtoWireType::Fixed64:
    case ProtoWireType::LengthDelimited:
    case ProtoWireType::Fixed32:
        return {static_cast<int>(fieldNumber), wireType};
    case ProtoWireType::StartGroup:
    case ProtoWireType::EndGroup:
        break;
    }
    throw Engine::FormatException("Protocol message has an unsupported wire type.");
}

std::uint64_t ProtoReader::ReadVarint() {
    std::uint64_t value = 0;
    for (int i = 0; i < kMaxVarintBytes; ++i) {
        const std::uint8_t byte = Take(1)[0];
        // Seven bits per byte, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300. The cast
        // must come before the shift, which reaches 63.
        value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
    throw Engine::FormatException("Protocol message has a malformed varint.");
}

std::uint32_t ProtoReader::ReadFixed32() {
    const auto bytes = Take(4);
    std::uint32_t value = 0;
    // Goes from the last byte down, as the lowest comes first on the wire: 01 02 00 00 gives 513
    // on any host byte order.
    for (int i = 4; i-- > 0;) {
        value = (value << 8) | bytes[static_cast<std::size_t>(i)];
    }
    return value;
}

std::uint64_t ProtoReader::ReadFixed64() {
    const auto bytes = Take(8);
    std::uint64_t value = 0;
    for (int i = 8; i-- > 0;) {
        value = (value << 8) | bytes[static_cast<std::size_t>(i)];
    }
    return value;
}

std::span<const std::uint8_t> ProtoReader::ReadLengthDelimited() {
    const std::uint64_t length = ReadVarint();
    // Compared as 64 bits before the cast, since a narrower size_t could turn a huge length into a
    // small one.
    if (length > m_Bytes.size()) {
        throw Engine::FormatException("Protocol message was truncated.");
    }
    return Take(static_cast<std::size_t>(length));
}

// Passes over one value whose tag has already been read, checking its bounds just as a real read
// does.
void ProtoReader::Skip(ProtoWireType wireType) {
    switch (wireType) {
    case ProtoWireType::Varint:
        ReadVarint();
        return;
    case ProtoWireType::Fixed64:
        Take(8);
        return;
    case ProtoWireType::LengthDelimited:
        ReadLengthDelimited();
        return;
    case ProtoWireType::Fixed32:
        Take(4);
        return;
    case ProtoWireType::StartGroup:
    case ProtoWireType::EndGroup:
        break;
    }
    throw Engine::FormatException("Protocol message has an unsupported wire type.");
}

ProtoReader ProtoReader::Nested(std::span<const std::uint8_t> bytes) const {
    return ProtoReader(bytes, m_Depth + 1);
}

std::span<const std::uint8_t> ProtoReader::Take(std::size_t count) {
    if (count > m_Bytes.size()) {
        throw Engine::FormatException("Protocol message was truncated.");
    }
    const auto taken = m_Bytes.first(count);
    m_Bytes = m_Bytes.subspan(count);
    return taken;
}

} // namespace Corvane::Utils::Network
