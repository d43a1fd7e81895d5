/*
 * Implements a seekable stream over a byte vector with a single position shared by reads and
 * writes. The position may lie past the end: a read there yields nothing, and a write there grows
 * the vector first if the stream is expandable. Closing only clears a flag, which the operations
 * that need an open stream test through EnsureOpen, so the bytes remain for ToArray.
 */
#include "engine/io/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Engine {
namespace {

// Positions and lengths stay within what an int count can address.
constexpr std::int64_t kMaxLength = std::numeric_limits<int>::max();

} // namespace

MemoryStream::MemoryStream() : m_Expandable(true) {}

MemoryStream::MemoryStream(std::vector<std::uint8_t> buffer) : m_Bytes(std::move(buffer)), m_Expandable(false) {}

std::int64_t MemoryStream::Length() const {
    EnsureOpen();
    return static_cast<std::int64_t>(m_Bytes.size());
}

std::int64_t MemoryStream::Position() const {
    EnsureOpen();
    return m_Position;
}

void MemoryStream::SetPosition(std::int64_t value) {
    EnsureOpen();
    if (value < 0 || value > kMaxLength) {
        throw ArgumentOutOfRangeException("Stream length must be non-negative and less than 2^31 - 1 - origin. "
                                          "(Parameter 'value')");
    }
    m_Position = value;
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
    EnsureOpen();
    std::int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin:
        break;
    case SeekOrigin::Current:
        base = m_Position;
        break;
    case SeekOrigin::End:
        base = static_cast<std::int64_t>(m_Bytes.size());
        break;
    }
    // Compared by subtraction because base + offset could overflow for a huge offset. The base is
    // not negative, so neither this difference nor the sum for a negative offset can overflow.
    if (offset > kMaxLength - base) {
        throw ArgumentOutOfRangeException("Stream length must be non-negative and less than 2^31 - 1 - origin. "
                                          "(Parameter 'offset')");
    }
    const std::int64_t target = base + offset;
    // With 5 bytes, seeking -6 from the end gives -1 and throws with the position unchanged, while
    // +3 gives 8 and is accepted.
    if (target < 0) {
        throw IOException("An attempt was made to move the position before the beginning of the stream.");
    }
    m_Position = target;
    return m_Position;
}

void MemoryStream::SetLength(std::int64_t value) {
    EnsureOpen();
    if (value < 0 || value > kMaxLength) {
        throw ArgumentOutOfRangeException("Stream length must be non-negative and less than 2^31 - 1 - origin. "
                                          "(Parameter 'value')");
    }
    // A fixed stream may shrink but not regain the lost length, since the limit is its current
    // size.
    if (!m_Expandable && value > static_cast<std::int64_t>(m_Bytes.size())) {
        throw NotSupportedException("Memory stream is not expandable.");
    }
    m_Bytes.resize(static_cast<std::size_t>(value));
    // A position beyond the new end is pulled back to it, so the next write leaves no gap.
    m_Position = std::min(m_Position, value);
}

int MemoryStream::Read(std::span<std::uint8_t> buffer, int offset, int count) {
    // Arguments are checked before the open flag, so a bad offset on a closed stream raises the
    // argument error.
    ValidateBufferArguments(buffer.size(), offset, count);
    EnsureOpen();
    const std::int64_t available = static_cast<std::int64_t>(m_Bytes.size()) - m_Position;
    // Available is negative when the position is past the end: 5 bytes at position 8 give -3,
    // clamped to 0. The validation above keeps count from falling below the lower bound.
    const int taken = static_cast<int>(std::clamp<std::int64_t>(available, 0, count));
    if (taken > 0) {
        std::memcpy(buffer.data() + offset, m_Bytes.data() + m_Position, static_cast<std::size_t>(taken));
        m_Position += taken;
    }
    return taken;
}

void MemoryStream::Write(std::span<const std::uint8_t> buffer, int offset, int count) {
    ValidateBufferArguments(buffer.size(), offset, count);
    EnsureOpen();
    // Returning early keeps an empty write from growing the stream when the position is past its
    // end.
    if (count == 0) {
        return;
    }
    const std::int64_t end = m_Position + count;
    if (end > static_cast<std::int64_t>(m_Bytes.size())) {
        // Extend throws before anything is changed, so a refused write keeps both content and
        // position. With 5 bytes, writing 2 at position 8 extends to 10, and bytes 5 to 7 stay
        // zero.
        Extend(end);
    }
    std::memcpy(m_Bytes.data() + m_Position, buffer.data() + offset, static_cast<std::size_t>(count));
    m_Position = end;
}

std::vector<std::uint8_t> MemoryStream::ToArray() const {
    return m_Bytes;
}

void MemoryStream::EnsureOpen() const {
    if (!m_Open) {
        throw ObjectDisposedException();
    }
}

void MemoryStream::Extend(std::int64_t end) {
    if (!m_Expandable) {
        throw NotSupportedException("Memory stream is not expandable.");
    }
    if (end > kMaxLength) {
        throw IOException("Stream was too long.");
    }
    m_Bytes.resize(static_cast<std::size_t>(end));
}

} // namespace Engine
