/*
 * Checks a byte queue that keeps its content in chunks of 8192 bytes, with one index marking the
 * start in the first chunk and another the end in the last. Bytes go in by copying from an array
 * or stream, or by filling the span from Last and then calling RefreshLast; they come out by Read,
 * or by looking at First and then calling RefreshFirst. Chunks that have been read wait in a cache
 * and are taken again before new ones are allocated. The helpers build byte patterns, drain the
 * queue and capture error texts, and the closing test mixes the operations and compares the queue
 * with a std::deque.
 */
#include "corvane/utils/network/utils/CircularBuffer.h"

#include "engine/base/Console.h"
#include "engine/io/MemoryStream.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Corvane::Utils::Network::CircularBuffer;
using Bytes = std::vector<std::uint8_t>;
// Expected sizes are written in terms of this constant, so they follow the chunk size; the first
// test alone pins it to 8192.
constexpr int kChunk = CircularBuffer::ChunkSize;

// Values wrap after 255, so with first = 5 the element at index 251 is 0 again.
Bytes Sequence(std::size_t count, std::uint8_t first = 0) {
    Bytes bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

void Append(CircularBuffer& buffer, const Bytes& bytes) {
    buffer.Write(bytes, 0, static_cast<int>(bytes.size()));
}

// Sizes the target by Length, so it must not be called while Length is negative: the cast would
// turn that into a huge size. A short read is reported as a failure but still returns the array.
Bytes TakeAll(CircularBuffer& buffer) {
    Bytes out(static_cast<std::size_t>(buffer.Length()));
    EXPECT_EQ(buffer.Read(out, 0, static_cast<int>(out.size())), static_cast<int>(out.size()));
    return out;
}

// Turns the outcome into text so that a missing exception shows up as "no error" in the failed
// comparison. Exceptions of other types pass through and fail the test by themselves.
std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const Engine::Exception& e) {
        return e.Message();
    }
    return "no error";
}

// A stream that hands out at most three bytes per read, as a socket or file stream may.
class TrickleStream final : public Engine::Stream {
public:
    explicit TrickleStream(Bytes bytes) : m_Inner(std::move(bytes)) {}
    bool CanRead() const override { return true; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return false; }
    std::int64_t Length() const override { return m_Inner.Length(); }
    std::int64_t Position() const override { return m_Inner.Position(); }
    void SetPosition(std::int64_t value) override { m_Inner.SetPosition(value); }
    void Flush() override {}
    std::int64_t Seek(std::int64_t offset, Engine::SeekOrigin origin) override { return m_Inner.Seek(offset, origin); }
    void SetLength(std::int64_t) override { throw Engine::NotSupportedException(); }
    int Read(std::span<std::uint8_t> buffer, int offset, int count) override {
        // A short count is a legal answer from a stream, so a caller that wants everything has to
        // keep reading rather than trust one call.
        return m_Inner.Read(buffer, offset, std::min(count, 3));
    }
    void Write(std::span<const std::uint8_t>, int, int) override { throw Engine::NotSupportedException(); }

private:
    Engine::MemoryStream m_Inner;
};

TEST(CircularBufferTest, NewBufferHoldsOneEmptyChunkAndIsAForwardOnlyStream) {
    CircularBuffer buffer;
    EXPECT_EQ(CircularBuffer::ChunkSize, 8192);
    EXPECT_EQ(buffer.Length(), 0);
    EXPECT_EQ(buffer.ChunkCount(), 1u);
    EXPECT_EQ(buffer.CachedChunkCount(), 0u);
    EXPECT_EQ(buffer.FirstIndex(), 0);
    EXPECT_EQ(buffer.LastIndex(), 0);
    EXPECT_EQ(buffer.First().size(), static_cast<std::size_t>(kChunk));
    EXPECT_TRUE(buffer.CanRead());
    EXPECT_TRUE(buffer.CanWrite());
    EXPECT_FALSE(buffer.CanSeek());
    EXPECT_THROW(buffer.Flush(), Engine::NotSupportedException);
    EXPECT_THROW(buffer.Seek(0, Engine::SeekOrigin::Begin), Engine::NotSupportedException);
    EXPECT_THROW(buffer.SetLength(0), Engine::NotSupportedException);
    // Position has no tie to the content: storing 42 neither skips bytes nor changes Length.
    buffer.SetPosition(42);
    EXPECT_EQ(buffer.Position(), 42);
    EXPECT_EQ(buffer.Length(), 0) << "the position is only stored";
}

// The end index may rest at 8192, one past the last byte of the chunk. The following one-byte
// write then opens a second chunk and leaves the index at 1, giving a Length of 8193.
TEST(CircularBufferTest, AWriteEndingOnAChunkBoundaryTakesTheNextChunkOnlyAtTheNextWrite) {
    CircularBuffer buffer;
    Append(buffer, Sequence(kChunk));
    EXPECT_EQ(buffer.ChunkCount(), 1u);
    EXPECT_EQ(buffer.LastIndex(), kChunk);
    EXPECT_EQ(buffer.Length(), kChunk);

    Append(buffer, Bytes{7});
    EXPECT_EQ(buffer.ChunkCount(), 2u);
    EXPECT_EQ(buffer.LastIndex(), 1);
    EXPECT_EQ(buffer.Length(), kChunk + 1);
}

TEST(CircularBufferTest, ReadsBackInOrderAndReusesReleasedChunks) {
    CircularBuffer buffer;
    const Bytes content = Sequence(3 * kChunk, 5);
    Append(buffer, content);
    // Chunks in use plus chunks in the cache give the number allocated so far, here 3 for 24576
    // bytes.
    const std::size_t chunksEver = buffer.ChunkCount() + buffer.CachedChunkCount();

    Bytes out;
    // 3000 does not divide 8192, so reads cross chunk boundaries: the third covers bytes 6000 to
    // 8999 and passes from the first chunk into the second at 8192.
    Bytes piece(3000);
    while (buffer.Length() > 0) {
        const int taken = buffer.Read(piece, 0, 3000);
        out.insert(out.end(), piece.begin(), piece.begin() + taken);
    }
    EXPECT_EQ(out, content);
    // The content ended exactly on a boundary, so the last chunk is released as well and all three
    // are in the cache.
    EXPECT_EQ(buffer.CachedChunkCount(), 3u);

    Append(buffer, content);
    EXPECT_EQ(buffer.ChunkCount() + buffer.CachedChunkCount(), chunksEver)
        << "no chunk allocated while cached ones wait";
    EXPECT_EQ(TakeAll(buffer), content);
}

TEST(CircularBufferTest, ReadTakesWhatIsHeldIntoTheGivenPlace) {
    CircularBuffer buffer;
    Append(buffer, Bytes{1, 2, 3, 4});
    Bytes out(12, 0);
    // Asking for more than is held is no error when the target has the room: offset 2 plus count
    // 10 just fits 12 places, 4 bytes arrive at indices 2 to 5 and the others keep their zeros.
    EXPECT_EQ(buffer.Read(out, 2, 10), 4);
    EXPECT_EQ(buffer.Length(), 0);
    EXPECT_EQ(out, (Bytes{0, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(buffer.Read(out, 0, 0), 0);
    EXPECT_THROW(buffer.Read(out, -1, 1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(buffer.Read(out, 0, -1), Engine::ArgumentOutOfRangeException);
}

TEST(CircularBufferTest, ReadPastTheTargetArrayFailsBeforeTakingAnything) {
    // Run with an empty and a filled queue to show that the range check does not depend on the
    // content. Offset 2 plus count 4 needs 6 places and the target has 5; the message lists size,
    // offset and count.
    for (const std::size_t held : {std::size_t{0}, std::size_t{100}}) {
        CircularBuffer buffer;
        Append(buffer, Sequence(held));
        Bytes target(5);
        EXPECT_EQ(ErrorText([&] { buffer.Read(target, 2, 4); }), "bufferList length < count, buffer length: 5 2 4");
        EXPECT_EQ(buffer.Length(), static_cast<std::int64_t>(held));
    }
}

// Unlike the array version, which returns what it has, reading into a stream refuses a count above
// Length and leaves both sides untouched.
TEST(CircularBufferTest, MovesExactlyCountBytesIntoAStreamOrNone) {
    CircularBuffer buffer;
    Append(buffer, Bytes{1, 2, 3, 4});
    Engine::MemoryStream stream;
    EXPECT_EQ(ErrorText([&] { buffer.Read(stream, 10); }), "bufferList length < count, 4 10");
    EXPECT_EQ(buffer.Length(), 4);
    EXPECT_EQ(stream.Length(), 0);

    CircularBuffer large;
    const Bytes content = Sequence(2 * kChunk + 10);
    Append(large, content);
    // Of the 16394 bytes held, 8197 move across the first chunk boundary and the same number stay
    // behind.
    large.Read(stream, kChunk + 5);
    EXPECT_EQ(stream.ToArray(), Bytes(content.begin(), content.begin() + kChunk + 5));
    EXPECT_EQ(large.Length(), kChunk + 5);
}

TEST(CircularBufferTest, AppendsAStreamFromItsPositionEvenWhenItDeliversInSmallPieces) {
    const Bytes content = Sequence(kChunk + 20, 3);
    TrickleStream stream(content);
    // Bytes before the stream's current position are not copied, so the expected content starts at
    // index 2.
    stream.SetPosition(2);
    CircularBuffer buffer;
    // One byte already in the queue shifts the stream's content against the chunk boundary, and 1
    // + 8210 bytes spill into a second chunk.
    Append(buffer, Bytes{0xAA});
    buffer.Write(stream);
    Bytes expected{0xAA};
    expected.insert(expected.end(), content.begin() + 2, content.end());
    EXPECT_EQ(TakeAll(buffer), expected);
    // A queue cannot be its own source: it would be drained and filled by the same call.
    EXPECT_THROW(buffer.Write(buffer), Engine::ArgumentException);
}

TEST(CircularBufferTest, WriteChecksItsRangeBeforeCopying) {
    CircularBuffer buffer;
    const Bytes source{1, 2, 3};
    // The count is looked at first, so offsets 99 and -5 raise nothing when there is nothing to
    // copy.
    buffer.Write(source, 99, 0);
    buffer.Write(source, -5, -1);
    EXPECT_EQ(buffer.Length(), 0) << "a count below 1 does nothing";
    // Offset 1 plus count 3 ends at 4, one past the three source bytes.
    EXPECT_THROW(buffer.Write(source, 1, 3), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(buffer.Write(source, -1, 2), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(buffer.Length(), 0);
}

TEST(CircularBufferTest, ResetKeepsOneChunkAndCachesTheOthers) {
    CircularBuffer buffer;
    // 16385 bytes are two full chunks and one byte in a third, so a reset has two chunks to hand
    // to the cache.
    Append(buffer, Sequence(2 * kChunk + 1));
    ASSERT_EQ(buffer.ChunkCount(), 3u);
    buffer.DoReset();
    EXPECT_EQ(buffer.ChunkCount(), 1u);
    EXPECT_EQ(buffer.CachedChunkCount(), 2u);
    EXPECT_EQ(buffer.Length(), 0);
    EXPECT_EQ(buffer.FirstIndex(), 0);
    EXPECT_EQ(buffer.LastIndex(), 0);
}

TEST(CircularBufferTest, DirectPlacementAndTakingMoveChunksAtTheirBoundaries) {
    CircularBuffer buffer;
    Append(buffer, Bytes{1, 2, 3});
    // The span covers the whole chunk, not just its free part, so the fill has to start at index
    // 3, behind the bytes already written.
    const auto last = buffer.Last();
    std::fill(last.begin() + 3, last.end(), 9);
    // Placing bytes in the span does not count them; RefreshLast moves the end index, here by 8192
    // - 3 = 8189. In contrast to Write, it opens the next chunk as soon as this one is full, so
    // that Last has room to offer again.
    buffer.RefreshLast(kChunk - buffer.LastIndex());
    EXPECT_EQ(buffer.ChunkCount(), 2u) << "a full chunk makes room at once";
    EXPECT_EQ(buffer.LastIndex(), 0);
    EXPECT_EQ(buffer.Length(), kChunk);

    EXPECT_EQ(buffer.First()[buffer.FirstIndex()], 1);
    // Consuming the whole first chunk moves it to the cache and sets the start index back to 0 in
    // the empty chunk that follows.
    buffer.RefreshFirst(kChunk);
    EXPECT_EQ(buffer.ChunkCount(), 1u);
    EXPECT_EQ(buffer.CachedChunkCount(), 1u);
    EXPECT_EQ(buffer.FirstIndex(), 0);
    EXPECT_EQ(buffer.Length(), 0);
}

TEST(CircularBufferTest, IndicesNeverLeaveAChunk) {
    CircularBuffer buffer;
    EXPECT_THROW(buffer.SetFirstIndex(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(buffer.SetLastIndex(kChunk + 1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(buffer.RefreshLast(kChunk + 1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(buffer.RefreshFirst(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(buffer.FirstIndex(), 0);
    EXPECT_EQ(buffer.LastIndex(), 0);
    // 8192 itself is allowed, as the end of a full chunk. Setting the index alone changes Length,
    // whether or not bytes were placed there.
    buffer.SetLastIndex(kChunk);
    EXPECT_EQ(buffer.Length(), kChunk);
}

TEST(CircularBufferTest, NegativeCountIsReportedOnTheConsoleAndReadsNothing) {
    // The capture has to exist before the error is logged, or the line would not be among its
    // texts.
    Engine::ConsoleCapture console;
    CircularBuffer buffer;
    Append(buffer, Bytes{1, 2});
    // RefreshFirst checks against the chunk size, not against the content, so 5 passes with 2
    // bytes held. Length becomes 2 - 5 = -3, and the logged numbers are chunk count, end index and
    // start index.
    buffer.RefreshFirst(5);
    EXPECT_EQ(buffer.Length(), -3);
    EXPECT_EQ(console.Texts(Engine::LogType::Error).at(0), "CircularBuffer count < 0: 1, 2, 5");
    Bytes out(4);
    EXPECT_EQ(buffer.Read(out, 0, 4), 0);
}

TEST(CircularBufferTest, ChunkAddedToAnEmptiedQueueHoldsNoStaleBytes) {
    CircularBuffer buffer;
    Append(buffer, Sequence(kChunk));
    TakeAll(buffer);
    ASSERT_EQ(buffer.ChunkCount(), 0u) << "reading the last byte of a full only chunk empties the queue";
    EXPECT_EQ(buffer.Length(), 0);

    // First adds a chunk when the queue has none. The end index stood at 8192 after the full
    // chunk; if it stayed there, the recycled chunk would appear to hold 8192 bytes.
    buffer.First();
    EXPECT_EQ(buffer.ChunkCount(), 1u);
    EXPECT_EQ(buffer.Length(), 0) << "the recycled chunk's old bytes are no content";
    Append(buffer, Bytes{4, 5});
    EXPECT_EQ(TakeAll(buffer), (Bytes{4, 5}));
}

// Random writes, reads and direct placements against a plain deque: same content, same count.
TEST(CircularBufferTest, BehavesAsAByteQueueUnderMixedOperations) {
    // The fixed seed makes a failing step repeatable with the same standard library; the
    // distribution's results may differ between libraries.
    std::mt19937 random(12345);
    CircularBuffer buffer;
    std::deque<std::uint8_t> model;
    std::uint8_t next = 0;
    for (int step = 0; step < 3000; ++step) {
        // Sizes run from 0 to 24576, so a step may do nothing, stay within a chunk or cross
        // several.
        const int size = std::uniform_int_distribution<int>(0, 3 * kChunk)(random);
        switch (random() % 5) {
        case 0: {
            Bytes bytes(static_cast<std::size_t>(size));
            for (auto& b : bytes) {
                b = next++;
            }
            Append(buffer, bytes);
            model.insert(model.end(), bytes.begin(), bytes.end());
            break;
        }
        case 1: {
            Bytes out(static_cast<std::size_t>(size));
            const int taken = buffer.Read(out, 0, size);
            ASSERT_EQ(taken, std::min<int>(size, static_cast<int>(model.size())));
            ASSERT_TRUE(std::equal(out.begin(), out.begin() + taken, model.begin()));
            model.erase(model.begin(), model.begin() + taken);
            break;
        }
        case 2: {
            // The span is fetched before the index is read, so that an index changed by that call
            // is still picked up.
            const auto last = buffer.Last();
            // Direct placement cannot go past the current chunk, so the size is cut to the space
            // left in it, which may be 0.
            const int room = std::min(kChunk - buffer.LastIndex(), size);
            for (int i = 0; i < room; ++i) {
                last[static_cast<std::size_t>(buffer.LastIndex() + i)] = next;
                model.push_back(next++);
            }
            buffer.RefreshLast(room);
            break;
        }
        case 3: {
            if (model.empty()) {
                break;
            }
            const auto first = buffer.First();
            // Limited by the rest of the chunk, the drawn size and the bytes held: with start
            // index 8000, size 500 and 1000 bytes held, the piece is 192.
            const int piece = std::min<int>({kChunk - buffer.FirstIndex(), size, static_cast<int>(model.size())});
            ASSERT_TRUE(std::equal(first.begin() + buffer.FirstIndex(), first.begin() + buffer.FirstIndex() + piece,
                                   model.begin()));
            // Comes after the comparison, because it may release the chunk that the span points
            // into.
            buffer.RefreshFirst(piece);
            model.erase(model.begin(), model.begin() + piece);
            break;
        }
        default:
            // Resets happen in about one step of fifty, which leaves the queue time to grow
            // between them.
            if (random() % 10 == 0) {
                buffer.DoReset();
                model.clear();
            }
            break;
        }
        ASSERT_EQ(buffer.Length(), static_cast<std::int64_t>(model.size())) << "step " << step;
        // Allows for a partly used chunk at either end: two bytes on both sides of a boundary need
        // 2 chunks, and 2 / 8192 + 2 is 2.
        ASSERT_LE(buffer.ChunkCount(), model.size() / kChunk + 2);
    }
}

} // namespace
