/*
 * Exercises MemoryStream in two forms: growable when built empty, and fixed in length when built
 * over given bytes. Reads and writes move one shared position, while ToArray gives the whole
 * contents and so serves to check the result. The tests also settle what is refused: ranges
 * outside the caller's buffer, seeks before the start, growth of a fixed stream and use after
 * Close.
 */
#include "engine/io/MemoryStream.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(MemoryStreamTest, GrowableStreamSharesOnePositionForReadsAndWrites) {
    Engine::MemoryStream stream;
    const Bytes abc{1, 2, 3};
    stream.Write(abc, 0, 3);
    EXPECT_EQ(stream.Length(), 3);
    EXPECT_EQ(stream.Position(), 3);

    Bytes out(5, 0xEE);
    EXPECT_EQ(stream.Read(out, 0, 5), 0) << "reads continue at the write position";
    stream.SetPosition(1);
    // From position 1 of 3 bytes two remain, so a request for three returns 2 and fills out[2] and
    // out[3]; the 0xEE filler shows that the other elements were left alone.
    EXPECT_EQ(stream.Read(out, 2, 3), 2);
    EXPECT_EQ(out, (Bytes{0xEE, 0xEE, 2, 3, 0xEE}));

    // A write past the end fills the gap with zeros.
    EXPECT_EQ(stream.Seek(2, Engine::SeekOrigin::End), 5);
    // The position is 5 and the length 3, so indices 3 and 4 become zero and abc[2] lands at index
    // 5.
    stream.Write(abc, 2, 1);
    EXPECT_EQ(stream.ToArray(), (Bytes{1, 2, 3, 0, 0, 3}));
}

TEST(MemoryStreamTest, StreamOverGivenBytesOverwritesInPlaceAndNeverGrows) {
    Engine::MemoryStream stream(Bytes{9, 9, 9, 9});
    const Bytes ab{1, 2};
    stream.SetPosition(2);
    stream.Write(ab, 0, 2);
    EXPECT_EQ(stream.ToArray(), (Bytes{9, 9, 1, 2}));

    // The write above left the position at 4, the end, so even one byte would need growth.
    EXPECT_THROW(stream.Write(ab, 0, 1), Engine::NotSupportedException);
    EXPECT_THROW(stream.SetLength(5), Engine::NotSupportedException);
    EXPECT_EQ(stream.Length(), 4);
}

TEST(MemoryStreamTest, RefusesRangesOutsideTheBufferAndSeeksBeforeTheStart) {
    Engine::MemoryStream stream(Bytes{1, 2, 3});
    Bytes out(2);
    EXPECT_THROW(stream.Read(out, 1, 2), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(stream.Read(out, -1, 1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(stream.Write(out, 0, 3), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(stream.Seek(-1, Engine::SeekOrigin::Begin), Engine::IOException);
    EXPECT_EQ(stream.Position(), 0) << "a refused seek leaves the position";
}

TEST(MemoryStreamTest, ClosedStreamRefusesWorkButStillGivesItsBytes) {
    Engine::MemoryStream stream(Bytes{1, 2});
    stream.Close();
    Bytes out(1);
    EXPECT_FALSE(stream.CanRead());
    EXPECT_THROW(stream.Read(out, 0, 1), Engine::ObjectDisposedException);
    EXPECT_THROW(stream.Write(out, 0, 1), Engine::ObjectDisposedException);
    EXPECT_THROW(stream.Length(), Engine::ObjectDisposedException);
    EXPECT_EQ(stream.ToArray(), (Bytes{1, 2}));
}

} // namespace
