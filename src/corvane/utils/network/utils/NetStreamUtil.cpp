/*
 * Turns numbers and texts into bytes and back over one memory stream. The typed number methods
 * pass a byte width to ReadBigEndian or WriteBigEndian and cast the 64-bit result to their own
 * type. Text methods put a byte count in front, written by WriteBigEndian, and leave the body to
 * ReadText and WriteText. Because reads and writes move the same position, fields must be read in
 * the order they were written, after a Seek back to where they start.
 */
#include "corvane/utils/network/utils/NetStreamUtil.h"

#include "engine/io/Utf8.h"

#include <array>

namespace Corvane::Utils::Network {

NetStreamUtil::NetStreamUtil() = default;

NetStreamUtil::NetStreamUtil(std::vector<std::uint8_t> buffer) : m_Stream(std::move(buffer)) {}

std::uint8_t NetStreamUtil::ReadByte() {
    return static_cast<std::uint8_t>(ReadBigEndian(1));
}

int NetStreamUtil::ReadInt16() {
    // The cast to 16 bits brings the sign back before the value widens to int: bytes FF FE give
    // 65534 and come out as -2.
    return static_cast<std::int16_t>(ReadBigEndian(2));
}

std::int32_t NetStreamUtil::ReadInt32() {
    return static_cast<std::int32_t>(ReadBigEndian(4));
}

std::int64_t NetStreamUtil::ReadInt64() {
    return static_cast<std::int64_t>(ReadBigEndian(8));
}

std::string NetStreamUtil::ReadString8() {
    return ReadText(ReadByte());
}

std::string NetStreamUtil::ReadString16() {
    const int count = ReadInt16();
    // The two count bytes are already consumed when this raises, so the position stands just after
    // them. Without the test a negative count would turn into a huge string size in ReadText.
    if (count < 0) {
        throw Engine::ArgumentOutOfRangeException("Non-negative number required. (Parameter 'count')");
    }
    return ReadText(count);
}

void NetStreamUtil::WriteByte(std::uint8_t value) {
    WriteBigEndian(value, 1);
}

void NetStreamUtil::WriteInt16(std::int16_t value) {
    WriteBigEndian(static_cast<std::uint16_t>(value), 2);
}

void NetStreamUtil::WriteInt32(std::int32_t value) {
    WriteBigEndian(static_cast<std::uint32_t>(value), 4);
}

void NetStreamUtil::WriteInt64(std::int64_t value) {
    WriteBigEndian(static_cast<std::uint64_t>(value), 8);
}

void NetStreamUtil::WriteString8(std::string_view value) {
    WriteText(value, kMaxString8Bytes, 1);
}

void NetStreamUtil::WriteString16(std::string_view value) {
    WriteText(value, kMaxString16Bytes, 2);
}

std::int64_t NetStreamUtil::Seek(std::int64_t offset) {
    return m_Stream.Seek(offset, Engine::SeekOrigin::Begin);
}

std::vector<std::uint8_t> NetStreamUtil::GetBuffer() const {
    return m_Stream.ToArray();
}

int NetStreamUtil::GetLength() const {
    return static_cast<int>(m_Stream.Length());
}

void NetStreamUtil::Close() {
    m_Stream.Close();
}

std::uint64_t NetStreamUtil::ReadBigEndian(int size) {
    // Tested before the read, so a number that is cut short leaves the position where it was.
    if (m_Stream.Length() - m_Stream.Position() < size) {
        throw Engine::EndOfStreamException();
    }
    std::array<std::uint8_t, 8> bytes{};
    m_Stream.Read(bytes, 0, size);
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        // The first byte ends up highest: 01 02 gives 1, then 1 × 256 + 2 = 258.
        value = (value << 8) | bytes[static_cast<std::size_t>(i)];
    }
    return value;
}

void NetStreamUtil::WriteBigEndian(std::uint64_t value, int size) {
    std::array<std::uint8_t, 8> bytes{};
    // Fills from the last byte backwards, since the lowest eight bits of value are at hand first:
    // 258 in 2 bytes stores 02 at index 1, then 01 at index 0.
    for (int i = size; i-- > 0;) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
        value >>= 8;
    }
    m_Stream.Write(bytes, 0, size);
}

std::string NetStreamUtil::ReadText(int count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    const int taken = m_Stream.Read(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()), 0, count);
    // Drops the zero filler when the stream held fewer bytes: a count of 10 with 4 bytes left
    // gives a text made from 4 bytes, not one with six trailing NULs.
    bytes.resize(static_cast<std::size_t>(taken));
    return Engine::Utf8::Sanitize(bytes);
}

void NetStreamUtil::WriteText(std::string_view value, std::size_t maxBytes, int countSize) {
    // Cleaned before it is measured, because a replacement character takes three bytes and the
    // text can grow past the limit that value itself would have met.
    const std::string text = Engine::Utf8::Sanitize(value);
    if (text.size() > maxBytes) {
        throw Engine::ArgumentOutOfRangeException("The text needs " + std::to_string(text.size()) +
                                                  " UTF-8 bytes; its count holds at most " + std::to_string(maxBytes) +
                                                  ". (Parameter 'value')");
    }
    // The count is in bytes, not characters: "é" through WriteString8 goes out as 02 C3 A9.
    WriteBigEndian(text.size(), countSize);
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    m_Stream.Write(bytes, 0, static_cast<int>(bytes.size()));
}

} // namespace Corvane::Utils::Network
