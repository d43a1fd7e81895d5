#pragma once

#include "engine/io/MemoryStream.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Utils::Network {

// Reads and writes big-endian numbers and length-prefixed UTF-8 texts over an in-memory stream, for
// building and reading message bodies. Reads and writes share one position. A number read past the
// end raises EndOfStreamException and takes nothing; after Close every read and write raises
// ObjectDisposedException.
class NetStreamUtil {
public:
    static constexpr std::size_t kMaxString8Bytes = 255;
    static constexpr std::size_t kMaxString16Bytes = 32767;

    // An empty stream that grows with every write.
    NetStreamUtil();
    // A stream over exactly these bytes: writes overwrite in place and cannot extend it.
    explicit NetStreamUtil(std::vector<std::uint8_t> buffer);

    std::uint8_t ReadByte();
    int ReadInt16();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    // A 1-byte count, then that many bytes; a count past the end decodes the bytes that remain.
    std::string ReadString8();
    // A 2-byte signed count (negative raises ArgumentOutOfRangeException), then that many bytes.
    std::string ReadString16();

    void WriteByte(std::uint8_t value);
    void WriteInt16(std::int16_t value);
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    // A text whose UTF-8 form is longer than its count can say raises ArgumentOutOfRangeException
    // and writes nothing, so no later field is misread. Ill-formed UTF-8 is written as U+FFFD.
    void WriteString8(std::string_view value);
    void WriteString16(std::string_view value);

    // Moves to offset from the beginning and answers the new position.
    std::int64_t Seek(std::int64_t offset);
    // A copy of the whole content, whatever the position.
    std::vector<std::uint8_t> GetBuffer() const;
    int GetLength() const;
    void Close();

private:
    std::uint64_t ReadBigEndian(int size);
    void WriteBigEndian(std::uint64_t value, int size);
    std::string ReadText(int count);
    void WriteText(std::string_view value, std::size_t maxBytes, int countSize);

    Engine::MemoryStream m_Stream;
};

} // namespace Corvane::Utils::Network
