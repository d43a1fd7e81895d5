/*
 * Keeps a queue of bytes in fixed-size chunks: content runs from m_FirstIndex in the first chunk
 * to m_LastIndex in the last. Read and Write copy bytes through. A caller can also work in place,
 * taking the span from First or Last and then confirming the number of bytes with RefreshFirst or
 * RefreshLast. Used-up chunks go to a cache that AddLast draws from before it allocates. Nothing
 * here locks, so callers on several threads must take turns.
 */
#include "corvane/utils/network/utils/CircularBuffer.h"

#include "engine/base/Console.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Corvane::Utils::Network {

CircularBuffer::CircularBuffer() {
    AddLast();
}

std::int64_t CircularBuffer::Length() const {
    if (m_BufferQueue.empty()) {
        return 0;
    }
    const auto chunks = static_cast<std::int64_t>(m_BufferQueue.size());
    // With three chunks, a first index of 10 and a last index of 5, this gives two whole chunks
    // plus 5 minus 10, that is 2 * ChunkSize - 5.
    const std::int64_t count = ChunkSize * (chunks - 1) + m_LastIndex - m_FirstIndex;
    if (count < 0) {
        Engine::Console::LogError("CircularBuffer count < 0: " + std::to_string(chunks) + ", " +
                                  std::to_string(m_LastIndex) + ", " + std::to_string(m_FirstIndex));
    }
    return count;
}

void CircularBuffer::Flush() {
    throw Engine::NotSupportedException();
}

std::int64_t CircularBuffer::Seek(std::int64_t, Engine::SeekOrigin) {
    throw Engine::NotSupportedException();
}

void CircularBuffer::SetLength(std::int64_t) {
    throw Engine::NotSupportedException();
}

void CircularBuffer::SetLastIndex(int value) {
    m_LastIndex = CheckedIndex(value);
}

void CircularBuffer::SetFirstIndex(int value) {
    m_FirstIndex = CheckedIndex(value);
}

// A reused chunk still holds old bytes; the indexes alone decide what is content. Resetting
// m_LastIndex is left to the caller.
void CircularBuffer::AddLast() {
    if (m_BufferCache.empty()) {
        m_BufferQueue.push_back(std::make_unique<std::uint8_t[]>(ChunkSize));
    } else {
        m_BufferQueue.push_back(std::move(m_BufferCache.front()));
        m_BufferCache.pop_front();
    }
}

// Resetting m_FirstIndex is left to the caller.
void CircularBuffer::RemoveFirst() {
    if (m_BufferQueue.empty()) {
        throw Engine::InvalidOperationException("Queue empty.");
    }
    m_BufferCache.push_back(std::move(m_BufferQueue.front()));
    m_BufferQueue.pop_front();
}

std::span<std::uint8_t> CircularBuffer::First() {
    EnsureChunk();
    return {m_BufferQueue.front().get(), ChunkSize};
}

std::span<std::uint8_t> CircularBuffer::Last() {
    EnsureChunk();
    return {m_BufferQueue.back().get(), ChunkSize};
}

int CircularBuffer::Read(std::span<std::uint8_t> buffer, int offset, int count) {
    if (offset < 0 || count < 0) {
        throw Engine::ArgumentOutOfRangeException("Non-negative number required.");
    }
    // Added as 64-bit values, so a large offset and count cannot overflow int and slip past the
    // check.
    if (static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(count) > buffer.size()) {
        throw Engine::Exception("bufferList length < count, buffer length: " + std::to_string(buffer.size()) + " " +
                                std::to_string(offset) + " " + std::to_string(count));
    }
    // Asking for more than there is gives a short read, unlike the stream overload, which raises.
    count = static_cast<int>(std::clamp<std::int64_t>(Length(), 0, count));
    int copied = 0;
    while (copied < count) {
        const int need = count - copied;
        const int avail = ChunkSize - m_FirstIndex;
        const std::uint8_t* first = First().data() + m_FirstIndex;
        // When avail equals need, the path below runs instead, so a chunk read to its end leaves
        // the queue at once. With 40 bytes available and 100 needed, 40 are copied, the chunk is
        // removed and the loop goes on for the other 60.
        if (avail > need) {
            std::memcpy(buffer.data() + offset + copied, first, static_cast<std::size_t>(need));
            m_FirstIndex += need;
            return count;
        }
        std::memcpy(buffer.data() + offset + copied, first, static_cast<std::size_t>(avail));
        copied += avail;
        m_FirstIndex = 0;
        RemoveFirst();
    }
    return count;
}

void CircularBuffer::Write(std::span<const std::uint8_t> buffer, int offset, int count) {
    if (count < 1) {
        return;
    }
    ValidateBufferArguments(buffer.size(), offset, count);
    EnsureChunk();
    int copied = 0;
    while (copied < count) {
        // A new chunk is added only when there are more bytes to store. A write that ends exactly
        // at the chunk's end leaves m_LastIndex at ChunkSize, and the next write starts the new
        // chunk.
        if (m_LastIndex == ChunkSize) {
            AddLast();
            m_LastIndex = 0;
        }
        const int need = count - copied;
        const int room = ChunkSize - m_LastIndex;
        std::uint8_t* last = m_BufferQueue.back().get() + m_LastIndex;
        if (room > need) {
            std::memcpy(last, buffer.data() + offset + copied, static_cast<std::size_t>(need));
            m_LastIndex += need;
            return;
        }
        std::memcpy(last, buffer.data() + offset + copied, static_cast<std::size_t>(room));
        copied += room;
        m_LastIndex = ChunkSize;
    }
}

void CircularBuffer::Read(Engine::Stream& stream, int count) {
    // Checked before anything moves, so a request that is too large leaves buffer and stream
    // untouched.
    const std::int64_t length = Length();
    if (length < count) {
        throw Engine::Exception("bufferList length < count, " + std::to_string(length) + " " + std::to_string(count));
    }
    int moved = 0;
    while (moved < count) {
        const int piece = std::min(count - moved, ChunkSize - m_FirstIndex);
        stream.Write(First(), m_FirstIndex, piece);
        moved += piece;
        // Comes after the stream has taken the piece; if its Write throws, the piece is still in
        // the buffer.
        RefreshFirst(piece);
    }
}

void CircularBuffer::Write(Engine::Stream& stream) {
    if (&stream == this) {
        throw Engine::ArgumentException("A buffer cannot append itself.");
    }
    std::int64_t remaining = stream.Length() - stream.Position();
    if (remaining < 1) {
        return;
    }
    EnsureChunk();
    while (remaining > 0) {
        if (m_LastIndex == ChunkSize) {
            AddLast();
            m_LastIndex = 0;
        }
        const int want = static_cast<int>(std::min<std::int64_t>(remaining, ChunkSize - m_LastIndex));
        // A stream may deliver less than asked; only what it delivered becomes content.
        const int got = stream.Read(Last(), m_LastIndex, want);
        if (got <= 0) {
            return;
        }
        m_LastIndex += got;
        remaining -= got;
    }
}

// Opens the next chunk as soon as this one is full, where Write waits for more bytes, so that Last
// has room for whoever fills it in place. A change past the chunk's end raises and leaves the
// index as it was.
void CircularBuffer::RefreshLast(int byteChange) {
    m_LastIndex = CheckedIndex(static_cast<std::int64_t>(m_LastIndex) + byteChange);
    if (m_LastIndex == ChunkSize) {
        AddLast();
        m_LastIndex = 0;
    }
}

// Checks against the chunk's bounds, not against Length, so the caller must not pass more than the
// content left in the first chunk.
void CircularBuffer::RefreshFirst(int byteChange) {
    const int next = CheckedIndex(static_cast<std::int64_t>(m_FirstIndex) + byteChange);
    if (next == ChunkSize) {
        RemoveFirst();
        m_FirstIndex = 0;
        return;
    }
    m_FirstIndex = next;
}

// Surplus chunks move to the cache rather than being freed, and one stays in the queue for the
// next write.
void CircularBuffer::DoReset() {
    while (m_BufferQueue.size() > 1) {
        RemoveFirst();
    }
    m_LastIndex = 0;
    m_FirstIndex = 0;
    if (m_BufferQueue.empty()) {
        AddLast();
    }
}

// The queue runs empty when a reader uses up a last chunk that Write had filled to its end.
// m_LastIndex is then still ChunkSize, so both indexes start over with the new chunk.
void CircularBuffer::EnsureChunk() {
    if (m_BufferQueue.empty()) {
        AddLast();
        m_FirstIndex = 0;
        m_LastIndex = 0;
    }
}

// ChunkSize itself is allowed, as it marks a chunk that is full or used up. Callers add in 64
// bits, so an overflowing sum is caught here.
int CircularBuffer::CheckedIndex(std::int64_t value) {
    if (value < 0 || value > ChunkSize) {
        throw Engine::ArgumentOutOfRangeException("A chunk index lies between 0 and " + std::to_string(ChunkSize) +
                                                  "; got " + std::to_string(value) + ".");
    }
    return static_cast<int>(value);
}

} // namespace Corvane::Utils::Network
