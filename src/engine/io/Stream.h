#pragma once

#include "engine/base/Exception.h"

#include <cstdint>
#include <span>

namespace Engine {

ENGINE_DECLARE_EXCEPTION(EndOfStreamException, IOException, "System.IO.EndOfStreamException",
                         "Unable to read beyond the end of the stream.");
ENGINE_DECLARE_EXCEPTION(ObjectDisposedException, InvalidOperationException, "System.ObjectDisposedException",
                         "Cannot access a closed Stream.");

enum class SeekOrigin { Begin, Current, End };

// The abstract byte stream. A stream that cannot do an operation raises NotSupportedException.
// Buffers are passed with an offset and a count into them, and both are checked against the buffer
// before a byte moves.
class Stream {
public:
    virtual ~Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    virtual bool CanRead() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanWrite() const = 0;
    virtual std::int64_t Length() const = 0;
    virtual std::int64_t Position() const = 0;
    virtual void SetPosition(std::int64_t value) = 0;
    virtual void Flush() = 0;
    virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
    virtual void SetLength(std::int64_t value) = 0;
    // Copies up to count bytes into buffer at offset and answers how many came; 0 at the end.
    virtual int Read(std::span<std::uint8_t> buffer, int offset, int count) = 0;
    virtual void Write(std::span<const std::uint8_t> buffer, int offset, int count) = 0;
    // After Close the stream refuses reads and writes. Closing twice is harmless.
    virtual void Close() {}

protected:
    Stream() = default;

    // Raises ArgumentOutOfRangeException unless [offset, offset + count) lies inside a buffer of bufferSize bytes.
    static void ValidateBufferArguments(std::size_t bufferSize, int offset, int count);
};

} // namespace Engine
