#pragma once

#include "engine/io/Stream.h"

#include <vector>

namespace Engine {

// A stream over bytes in memory. Made empty it grows with every write; made over given bytes it
// keeps exactly their length: writes overwrite in place and cannot extend it.
class MemoryStream final : public Stream {
public:
    MemoryStream();
    explicit MemoryStream(std::vector<std::uint8_t> buffer);

    bool CanRead() const override { return m_Open; }
    bool CanSeek() const override { return m_Open; }
    bool CanWrite() const override { return m_Open; }
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t value) override;
    void Flush() override {}
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    void SetLength(std::int64_t value) override;
    int Read(std::span<std::uint8_t> buffer, int offset, int count) override;
    void Write(std::span<const std::uint8_t> buffer, int offset, int count) override;
    void Close() override { m_Open = false; }

    // A copy of the whole content, whatever the position; still answers after Close.
    std::vector<std::uint8_t> ToArray() const;

private:
    void EnsureOpen() const;
    // Makes room for content up to end, zero-filling any gap left by a position past the old end.
    void Extend(std::int64_t end);

    std::vector<std::uint8_t> m_Bytes;
    std::int64_t m_Position = 0;
    bool m_Expandable;
    bool m_Open = true;
};

} // namespace Engine
