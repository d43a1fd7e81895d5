#pragma once

#include "engine/io/Stream.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>

namespace Corvane::Utils::Network {

// A first-in, first-out byte queue kept in fixed-size chunks. Chunks released by reading or by
// DoReset wait in a cache and are reused before a new one is allocated, so a connection in steady
// state allocates nothing. Content starts in the first chunk at FirstIndex and ends in the last
// chunk before LastIndex; LastIndex == ChunkSize means the last chunk is full and the next write
// takes another. Not thread-safe: the connection that owns it holds its lock around every call.
class CircularBuffer final : public Engine::Stream {
public:
    static constexpr int ChunkSize = 8192;

    // One empty chunk, FirstIndex = LastIndex = 0.
    CircularBuffer();

    // ChunkSize × (chunks − 1) + LastIndex − FirstIndex. A negative count (FirstIndex moved past
    // LastIndex in the only chunk) is written to the console as an error and answered as it is.
    std::int64_t Length() const override;
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return true; }
    // A stored value that nothing else reads.
    std::int64_t Position() const override { return m_Position; }
    void SetPosition(std::int64_t value) override { m_Position = value; }
    // Flush, Seek and SetLength raise NotSupportedException.
    void Flush() override;
    std::int64_t Seek(std::int64_t offset, Engine::SeekOrigin origin) override;
    void SetLength(std::int64_t value) override;

    int LastIndex() const noexcept { return m_LastIndex; }
    int FirstIndex() const noexcept { return m_FirstIndex; }
    // Both refuse a value outside 0..ChunkSize (ArgumentOutOfRangeException), which would point outside a chunk.
    void SetLastIndex(int value);
    void SetFirstIndex(int value);
    std::size_t ChunkCount() const noexcept { return m_BufferQueue.size(); }
    std::size_t CachedChunkCount() const noexcept { return m_BufferCache.size(); }

    // Appends a chunk (the oldest cached one, else a new one) without touching the indices.
    void AddLast();
    // Moves the first chunk to the cache; an empty queue raises InvalidOperationException.
    void RemoveFirst();
    // The first and the last chunk, ChunkSize bytes each. On an empty queue a chunk is added first
    // and both indices start at 0, so no stale bytes count as content.
    std::span<std::uint8_t> First();
    std::span<std::uint8_t> Last();

    // Takes up to count bytes from the front into buffer at offset and answers how many were taken.
    // offset + count past the end of buffer raises Engine::Exception before anything is taken.
    int Read(std::span<std::uint8_t> buffer, int offset, int count) override;
    // Appends count bytes of buffer from offset; a count below 1 does nothing.
    void Write(std::span<const std::uint8_t> buffer, int offset, int count) override;
    // Moves exactly count bytes from the front into stream; fewer held raises Engine::Exception and takes nothing.
    void Read(Engine::Stream& stream, int count);
    // Appends what stream holds from its position to its end, as far as the stream delivers it.
    void Write(Engine::Stream& stream);

    // After bytes were placed straight into Last: LastIndex += byteChange, and a full chunk makes
    // room for the next at once.
    void RefreshLast(int byteChange);
    // After bytes were taken straight from First: FirstIndex += byteChange, and a used-up chunk goes to the cache.
    void RefreshFirst(int byteChange);
    // Empties the buffer, keeping one chunk; the others go to the cache. Content bytes are not cleared.
    void DoReset();

private:
    using Chunk = std::unique_ptr<std::uint8_t[]>;

    void EnsureChunk();
    static int CheckedIndex(std::int64_t value);

    std::deque<Chunk> m_BufferQueue;
    std::deque<Chunk> m_BufferCache;
    int m_LastIndex = 0;
    int m_FirstIndex = 0;
    std::int64_t m_Position = 0;
};

} // namespace Corvane::Utils::Network
