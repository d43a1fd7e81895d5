#include "corvane/utils/network/socket/SocketPacketParser.h"

#include "corvane/utils/network/socket/SocketBaseMsg.h"
#include "corvane/utils/network/socket/SocketTrailer.h"
#include "corvane/utils/network/utils/CircularBuffer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Corvane::Utils::Network;
using Bytes = std::vector<std::uint8_t>;

// What a server sends: the message's bytes, then its trailer.
Bytes ServerPacket(const SocketBaseMsg& msg) {
    Bytes bytes = msg.ToByteArray(true);
    const auto trailer = SocketTrailer::FromCheckValue(msg.crc());
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}

// The constant 2 is the flag byte, equal to SERVER_RESPONSE. A command is stored in one byte, so
// -56 goes out as 0xC8.
Bytes ServerPacket(int cmd, int seq, Bytes body) {
    return ServerPacket(SocketBaseMsg(TyvoSocketModule::COMMON, cmd, 2, seq, std::move(body)));
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct Parsed {
    Bytes wire;
    Bytes trailer;
    friend bool operator==(const Parsed&, const Parsed&) = default;
};

std::string ErrorText(SocketPacketParser& parser) {
    try {
        parser.DoParse();
    } catch (const Engine::Exception& e) {
        return e.Message();
    }
    return "no error";
}

class SocketPacketParserTest : public ::testing::Test {
protected:
    // Static parser state, such as the dispose event, outlives the fixture, so it is reset after
    // each test.
    void TearDown() override { SocketPacketParser::ResetForTests(); }

    // Writes the bytes from the first index up to, but not including, the second. An end past the
    // data is cut back and an empty range writes nothing, so callers can step in fixed blocks
    // beyond the last byte.
    void Feed(const Bytes& bytes, std::size_t from = 0, std::size_t to = SIZE_MAX) {
        to = std::min(to, bytes.size());
        if (from < to) {
            buffer.Write(bytes, static_cast<int>(from), static_cast<int>(to - from));
        }
    }

    // Every packet the buffer now holds in full, rebuilt as a message.
    std::vector<Parsed> ParseAll() {
        std::vector<Parsed> packets;
        while (parser.DoParse()) {
            const SocketBaseMsg msg(parser);
            packets.push_back({msg.ToByteArray(), parser.GetCRCBytes()});
        }
        return packets;
    }

    static Parsed Expected(const Bytes& packet) {
        return {Bytes(packet.begin(), packet.end() - 2), Bytes(packet.end() - 2, packet.end())};
    }

    // Declared before the parser, which is constructed on it and reads what is written to it
    // later; members are initialised in declaration order.
    CircularBuffer buffer;
    SocketPacketParser parser{buffer, SocketConstant::PACKET_HEAD_SIZE};
};

TEST_F(SocketPacketParserTest, PacketFedByteByByteComesOutOnceAfterItsLastTrailerByte) {
    const Bytes packet = ServerPacket(1, 1, {0xAA, 0xBB, 0xCC});
    for (std::size_t i = 0; i < packet.size(); ++i) {
        Feed(packet, i, i + 1);
        const bool last = i + 1 == packet.size();
        // The packet has 4 + 7 + 3 + 2 = 16 bytes, so only the call after index 15 may succeed.
        ASSERT_EQ(parser.DoParse(), last) << "after byte " << i;
    }
    EXPECT_FALSE(parser.DoParse());
    // 7 head bytes and 3 body bytes make 10; the length field brings the total to 14, and the
    // trailer is in neither sum. The values stay readable after the unsuccessful call above.
    EXPECT_EQ(parser.headWithBodySize, 10);
    EXPECT_EQ(parser.totalSize, 14);
    EXPECT_EQ(parser.GetLengthBytes(), (Bytes{0, 0, 0, 0x0A}));
    EXPECT_EQ(parser.GetHeadBytes(), (Bytes{0, 1, 2, 0, 0, 0, 1}));
    EXPECT_EQ(parser.GetBodyBytes(), (Bytes{0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(parser.GetCRCBytes(), (Bytes{0x3D, 0xE7}));
    EXPECT_EQ(parser.headSize(), 7);
    EXPECT_EQ(buffer.Length(), 0);
}

TEST_F(SocketPacketParserTest, StreamSplitAtAnyByteGivesTheSamePackets) {
    const Bytes first = ServerPacket(1, 1, {1, 2, 3});
    const Bytes second = ServerPacket(44, 2, {});
    const Bytes third = ServerPacket(-56, 3, Bytes(30, 7));
    const Bytes stream = Concat({first, second, third});
    const std::vector<Parsed> expected{Expected(first), Expected(second), Expected(third)};
    // The packets take 16, 13 and 43 bytes, so the cut moves from 0 to 72, through length fields,
    // heads, bodies and trailers. At both ends one part is empty, which the from < to check skips.
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        CircularBuffer splitBuffer;
        SocketPacketParser splitParser(splitBuffer, SocketConstant::PACKET_HEAD_SIZE);
        std::vector<Parsed> got;
        for (const auto& [from, to] : {std::pair{std::size_t{0}, split}, std::pair{split, stream.size()}}) {
            if (from < to) {
                splitBuffer.Write(stream, static_cast<int>(from), static_cast<int>(to - from));
            }
            while (splitParser.DoParse()) {
                got.push_back({SocketBaseMsg(splitParser).ToByteArray(), splitParser.GetCRCBytes()});
            }
        }
        ASSERT_EQ(got, expected) << "split at " << split;
    }
}

TEST_F(SocketPacketParserTest, TwoPacketsInOneChunkComeOutOnConsecutiveCalls) {
    const Bytes first = ServerPacket(1, 1, {9});
    const Bytes second = ServerPacket(2, 2, {8, 8});
    Feed(Concat({first, second}));
    ASSERT_TRUE(parser.DoParse());
    EXPECT_EQ(parser.GetBodyBytes(), Bytes{9});
    ASSERT_TRUE(parser.DoParse());
    EXPECT_EQ(parser.GetBodyBytes(), (Bytes{8, 8}));
    EXPECT_FALSE(parser.DoParse());
}

TEST_F(SocketPacketParserTest, PacketSpanningSeveralChunksArrivesWhole) {
    Bytes body(20 * 1024);
    for (std::size_t i = 0; i < body.size(); ++i) {
        body[i] = static_cast<std::uint8_t>(i * 31);
    }
    const Bytes packet = ServerPacket(5, 9, body);
    const Bytes tail = ServerPacket(6, 10, {1});
    const Bytes stream = Concat({packet, tail});
    std::vector<Parsed> got;
    // The stream is 20493 + 14 = 20507 bytes, so 21 blocks are fed and the last holds 507. Both
    // packets are completed by that last block.
    for (std::size_t at = 0; at < stream.size(); at += 1000) {
        Feed(stream, at, at + 1000);
        const auto parsed = ParseAll();
        got.insert(got.end(), parsed.begin(), parsed.end());
    }
    EXPECT_EQ(got, (std::vector<Parsed>{Expected(packet), Expected(tail)}));
}

TEST_F(SocketPacketParserTest, ShortestLengthGivesAnEmptyBody) {
    Feed(Bytes{0, 0, 0, 7, 0, 1, 2, 0, 0, 0, 1, 0x2F, 0x6C});
    ASSERT_TRUE(parser.DoParse());
    EXPECT_TRUE(parser.GetBodyBytes().empty());
    EXPECT_TRUE(SocketTrailer::Matches(SocketBaseMsg(parser), parser.GetCRCBytes()));
}

TEST_F(SocketPacketParserTest, BadTrailerStillFramesThePacketAndFailsOnlyItsCheck) {
    Bytes bad = ServerPacket(1, 1, {1, 2});
    // Flipping all bits of one byte guarantees a different trailer; framing goes by the length
    // alone, so the next packet is still found.
    bad.back() ^= 0xFF;
    const Bytes good = ServerPacket(1, 2, {3});
    Feed(Concat({bad, good}));
    ASSERT_TRUE(parser.DoParse());
    EXPECT_FALSE(SocketTrailer::Matches(SocketBaseMsg(parser), parser.GetCRCBytes()));
    ASSERT_TRUE(parser.DoParse());
    EXPECT_TRUE(SocketTrailer::Matches(SocketBaseMsg(parser), parser.GetCRCBytes()));
}

TEST_F(SocketPacketParserTest, LengthOutsideTheBoundFailsAtOnceWithItsTotal) {
    struct Case {
        Bytes length;
        const char* text;
    };
    // The text gives length + 4 as a wrapped signed 32-bit number: 0xFFFFFFFF is -1 and gives 3,
    // while 0x7FFFFFFF passes the maximum and gives -2147483645. The accepted totals run from 11
    // to 1048560, so 10 and 1048561 are the nearest failures on each side.
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, "数据长度错误: 3"},
        {{0x80, 0x00, 0x00, 0x00}, "数据长度错误: -2147483644"},
        {{0x7F, 0xFF, 0xFF, 0xFF}, "数据长度错误: -2147483645"},
        {{0x80, 0x00, 0x00, 0x06}, "数据长度错误: -2147483638"},
        {{0x00, 0x00, 0x00, 0x00}, "数据长度错误: 4"},
        {{0x00, 0x00, 0x00, 0x06}, "数据长度错误: 10"},
        {{0x00, 0x0F, 0xFF, 0xED}, "数据长度错误: 1048561"},
        {{0x00, 0x10, 0x00, 0x00}, "数据长度错误: 1048580"},
    };
    for (const auto& c : cases) {
        CircularBuffer caseBuffer;
        SocketPacketParser caseParser(caseBuffer, SocketConstant::PACKET_HEAD_SIZE);
        caseBuffer.Write(c.length, 0, 4);
        EXPECT_EQ(ErrorText(caseParser), c.text);
        EXPECT_EQ(caseBuffer.Length(), 0) << "the length field stays taken";
    }
}

TEST_F(SocketPacketParserTest, LargestAllowedPacketIsAccepted) {
    const Bytes packet = ServerPacket(1, 1, Bytes(1048549, 0x5A));
    ASSERT_EQ(packet.size(), 1048562u);
    Feed(packet, 0, packet.size() - 1);
    EXPECT_FALSE(parser.DoParse());
    EXPECT_EQ(parser.totalSize, 1048560);
    Feed(packet, packet.size() - 1);
    ASSERT_TRUE(parser.DoParse());
    EXPECT_EQ(parser.GetBodyBytes().size(), 1048549u);
}

TEST_F(SocketPacketParserTest, LengthErrorStaysUntilResetThenParsingStartsClean) {
    const Bytes good = ServerPacket(1, 1, {4});
    Feed(Concat({Bytes{0, 0, 0, 2}, good}));
    EXPECT_EQ(ErrorText(parser), "数据长度错误: 6");
    EXPECT_EQ(ErrorText(parser), "数据长度错误: 6") << "the bytes after a bad length are never framed";

    parser.Reset();
    buffer.DoReset();
    Feed(good);
    EXPECT_EQ(ParseAll(), std::vector<Parsed>{Expected(good)});
}

TEST_F(SocketPacketParserTest, AFailedParserDropsWhatCanNoLongerBeFramed) {
    Feed(Concat({Bytes{0, 0, 0, 2}, ServerPacket(1, 1, {4})}));
    EXPECT_EQ(ErrorText(parser), "数据长度错误: 6");
    EXPECT_EQ(buffer.Length(), 0);

    // A peer that sends on: each arrival goes at the next parse, so the buffer never holds more
    // than one arrival and its chunks circulate instead of piling up.
    const Bytes garbage(3 * CircularBuffer::ChunkSize + 5, 0xEE);
    for (int arrival = 0; arrival < 100; ++arrival) {
        Feed(garbage);
        EXPECT_EQ(ErrorText(parser), "数据长度错误: 6");
        ASSERT_EQ(buffer.Length(), 0) << "arrival " << arrival;
    }
    EXPECT_LE(buffer.ChunkCount() + buffer.CachedChunkCount(), 5u);
}

TEST_F(SocketPacketParserTest, ResetDropsAHalfReceivedPacket) {
    const Bytes cut = ServerPacket(1, 1, {1, 2, 3, 4, 5});
    // Nine of the 18 bytes are the length and five head bytes. Without the reset, the parser would
    // take the next packet's bytes as the rest of this one.
    Feed(cut, 0, 9);
    EXPECT_FALSE(parser.DoParse());
    parser.Reset();
    buffer.DoReset();
    const Bytes clean = ServerPacket(2, 2, {6});
    Feed(clean);
    EXPECT_EQ(ParseAll(), std::vector<Parsed>{Expected(clean)});
}

TEST_F(SocketPacketParserTest, LengthFieldIsFourBytesAndTheHeadCannotBeNegative) {
    EXPECT_THROW(SocketPacketParser(buffer, 7, 2), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(SocketPacketParser(buffer, -1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(parser.Init(7, 8), Engine::ArgumentOutOfRangeException);
}

TEST_F(SocketPacketParserTest, DisposeAnnouncesTheParser) {
    std::vector<SocketPacketParser*> disposed;
    // Kept in a variable because the same handler must be removed below; it captures a local
    // vector, and the static event outlives the test.
    const Engine::Action<SocketPacketParser*> handler = [&](SocketPacketParser* p) {
        disposed.push_back(p);
    };
    SocketPacketParser::ON_DISPOSE() += handler;
    parser.Dispose();
    SocketPacketParser::ON_DISPOSE() -= handler;
    EXPECT_EQ(disposed, std::vector<SocketPacketParser*>{&parser});
}

} // namespace
