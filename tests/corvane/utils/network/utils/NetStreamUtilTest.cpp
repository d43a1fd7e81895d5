/*
 * Checks a binary stream that writes big-endian numbers and UTF-8 texts led by a byte count of one
 * or two bytes. Reads and writes share one position, so tests that read back what they wrote call
 * Seek(0) in between. A default-constructed stream grows, while one built over given bytes keeps
 * their size.
 */
#include "corvane/utils/network/utils/NetStreamUtil.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Corvane::Utils::Network::NetStreamUtil;
using Bytes = std::vector<std::uint8_t>;

TEST(NetStreamUtilTest, WritesNumbersBigEndianAndReadsThemBack) {
    NetStreamUtil stream;
    stream.WriteByte(0xAB);
    stream.WriteInt16(-2);
    stream.WriteInt32(0x01020304);
    // The minimum sets just the top bit and the 5 fills the last byte, so a wrong byte order would
    // show at both ends.
    stream.WriteInt64(std::numeric_limits<std::int64_t>::min() + 5);
    EXPECT_EQ(stream.GetBuffer(), (Bytes{0xAB, 0xFF, 0xFE, 1, 2, 3, 4, 0x80, 0, 0, 0, 0, 0, 0, 5}));
    EXPECT_EQ(stream.GetLength(), 15);

    EXPECT_EQ(stream.Seek(0), 0);
    EXPECT_EQ(stream.ReadByte(), 0xAB);
    EXPECT_EQ(stream.ReadInt16(), -2);
    EXPECT_EQ(stream.ReadInt32(), 0x01020304);
    EXPECT_EQ(stream.ReadInt64(), std::numeric_limits<std::int64_t>::min() + 5);
}

TEST(NetStreamUtilTest, TextsCarryTheirUtf8ByteCount) {
    NetStreamUtil stream;
    // Five characters but six bytes, since the accented letter takes two; the count written is 6.
    stream.WriteString8("h\xC3\xA9llo");
    stream.WriteString16("");
    stream.WriteString16("数据");
    EXPECT_EQ(stream.GetBuffer(),
              (Bytes{6, 'h', 0xC3, 0xA9, 'l', 'l', 'o', 0, 0, 0, 6, 0xE6, 0x95, 0xB0, 0xE6, 0x8D, 0xAE}));
    stream.Seek(0);
    EXPECT_EQ(stream.ReadString8(), "h\xC3\xA9llo");
    EXPECT_EQ(stream.ReadString16(), "");
    EXPECT_EQ(stream.ReadString16(), "数据");
}

TEST(NetStreamUtilTest, ReadingOverGivenBytesHandlesShortAndBadInput) {
    NetStreamUtil truncated(Bytes{5, 'a', 'b'});
    EXPECT_EQ(truncated.ReadString8(), "ab") << "a count past the end decodes what remains";

    NetStreamUtil invalid(Bytes{0, 3, 'a', 0xFF, 'b'});
    // The literal is split because a hex escape takes every hex digit that follows, and would
    // swallow the b.
    EXPECT_EQ(invalid.ReadString16(), "a\xEF\xBF\xBD"
                                      "b");

    // The two-byte count is signed, so 0xFFFF reads as -1 and is refused.
    NetStreamUtil negative(Bytes{0xFF, 0xFF, 'a'});
    EXPECT_THROW(negative.ReadString16(), Engine::ArgumentOutOfRangeException);

    NetStreamUtil shortNumber(Bytes{1, 2, 3});
    EXPECT_THROW(shortNumber.ReadInt32(), Engine::EndOfStreamException);
    EXPECT_EQ(shortNumber.ReadInt16(), 0x0102) << "a refused read takes nothing";
    EXPECT_THROW(shortNumber.ReadInt16(), Engine::EndOfStreamException);
    EXPECT_EQ(shortNumber.ReadByte(), 3);
    EXPECT_THROW(shortNumber.ReadByte(), Engine::EndOfStreamException);
    EXPECT_THROW(shortNumber.ReadString8(), Engine::EndOfStreamException);
}

TEST(NetStreamUtilTest, StreamOverGivenBytesOverwritesAndCannotGrow) {
    NetStreamUtil stream(Bytes{0, 0, 0, 0, 9});
    stream.WriteInt32(-1);
    EXPECT_EQ(stream.GetBuffer(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 9}));
    // The position is 4 of 5, so one byte is left where two are needed.
    EXPECT_THROW(stream.WriteInt16(1), Engine::NotSupportedException);
    EXPECT_EQ(stream.GetLength(), 5);
}

TEST(NetStreamUtilTest, TextTooLongForItsCountIsRefusedWithoutWritingAnything) {
    NetStreamUtil stream;
    stream.WriteString8(std::string(255, 'x'));
    EXPECT_EQ(stream.GetLength(), 256);
    EXPECT_THROW(stream.WriteString8(std::string(256, 'x')), Engine::ArgumentOutOfRangeException);
    // 128 two-byte letters: 128 characters but 256 bytes.
    std::string wide;
    for (int i = 0; i < 128; ++i) {
        wide += "\xC3\xA9";
    }
    // The limit of 255 applies to encoded bytes, not characters.
    EXPECT_THROW(stream.WriteString8(wide), Engine::ArgumentOutOfRangeException);
    // 32767 is the largest count a signed 16-bit number can hold.
    stream.WriteString16(std::string(32767, 'y'));
    EXPECT_THROW(stream.WriteString16(std::string(32768, 'y')), Engine::ArgumentOutOfRangeException);
    // The refused texts left neither a count nor bytes: the sum is 256 for the first text plus 2 +
    // 32767 for the second.
    EXPECT_EQ(stream.GetLength(), 256 + 2 + 32767);
}

TEST(NetStreamUtilTest, IllFormedTextIsWrittenAsReplacementCharacters) {
    NetStreamUtil stream;
    // The count is taken after the replacement: one byte for the letter and three for the
    // replacement character make 4.
    stream.WriteString8("a\xFF");
    EXPECT_EQ(stream.GetBuffer(), (Bytes{4, 'a', 0xEF, 0xBF, 0xBD}));
}

TEST(NetStreamUtilTest, ClosedStreamRefusesReadsAndWrites) {
    NetStreamUtil stream(Bytes{1, 2, 3, 4});
    stream.Close();
    EXPECT_THROW(stream.ReadByte(), Engine::ObjectDisposedException);
    EXPECT_THROW(stream.WriteByte(1), Engine::ObjectDisposedException);
    EXPECT_THROW(stream.ReadString8(), Engine::ObjectDisposedException);
    EXPECT_THROW(stream.WriteString8("a"), Engine::ObjectDisposedException);
    EXPECT_THROW(stream.Seek(0), Engine::ObjectDisposedException);
}

} // namespace
