/*
 * Checks how SocketBaseMsg lays out a message and reads it back. On the wire come a 4-byte length,
 * a 7-byte head (module, command, state, four sequence bytes) and the body, with numbers in
 * big-endian order. Some tests build messages from values and compare bytes. Others feed bytes
 * through CircularBuffer and SocketPacketParser, which must have parsed a packet before a message
 * is made from it. The two-byte trailer that follows a received packet is derived from the
 * message's check value and is not part of ToByteArray.
 */
#include "corvane/utils/network/socket/SocketBaseMsg.h"

#include "corvane/utils/network/socket/SocketMsgType.h"
#include "corvane/utils/network/socket/SocketPacketParser.h"
#include "corvane/utils/network/socket/SocketTrailer.h"
#include "corvane/utils/network/utils/CircularBuffer.h"
#include "engine/base/StandardOutput.h"

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Corvane::Utils::Network;
using Bytes = std::vector<std::uint8_t>;
using CheckValue = std::array<std::uint8_t, 4>;

// Plain model for GetMessage; it needs only ProtoFields and no socket base class.
struct Reply {
    std::int32_t code = 0;
    std::string text;
    static auto ProtoFields() { return std::tuple{ProtoField{1, &Reply::code}, ProtoField{2, &Reply::text}}; }
};

TEST(SocketBaseMsgTest, EncodesHeadAndBodyWithTheirCheckValue) {
    struct Case {
        int cmd;
        std::uint8_t state;
        int seq;
        Bytes body;
        Bytes wire;
        CheckValue crc;
    };
    // In the last row -56 is stored as the byte 0xC8 and 2147483646 as 7F FF FF FE. Rows that
    // differ only in state or body have different check values, so both take part in the
    // calculation.
    const Case cases[] = {
        {1, 1, 1, {}, {0, 0, 0, 7, 0, 1, 1, 0, 0, 0, 1}, {0x81, 0x1E, 0x81, 0x9E}},
        {1, 1, 1, {0xAA, 0xBB, 0xCC}, {0, 0, 0, 0x0A, 0, 1, 1, 0, 0, 0, 1, 0xAA, 0xBB, 0xCC}, {0xF8, 0xDB, 0x2C, 0x28}},
        {1, 2, 1, {}, {0, 0, 0, 7, 0, 1, 2, 0, 0, 0, 1}, {0x2F, 0x6C, 0x15, 0x18}},
        {1, 2, 1, {0xAA, 0xBB, 0xCC}, {0, 0, 0, 0x0A, 0, 1, 2, 0, 0, 0, 1, 0xAA, 0xBB, 0xCC}, {0x3D, 0xE7, 0xA1, 0x11}},
        {1, 18, 1, {}, {0, 0, 0, 7, 0, 1, 0x12, 0, 0, 0, 1}, {0xB4, 0x6E, 0xC3, 0x1B}},
        {44, 4, 0, {'h', 'i'}, {0, 0, 0, 9, 0, 0x2C, 4, 0, 0, 0, 0, 'h', 'i'}, {0xE8, 0x48, 0x7A, 0xBC}},
        {-56, 2, 2147483646, {}, {0, 0, 0, 7, 0, 0xC8, 2, 0x7F, 0xFF, 0xFF, 0xFE}, {0x07, 0x0E, 0xAB, 0xC9}},
    };
    for (const auto& c : cases) {
        const SocketBaseMsg msg(TyvoSocketModule::COMMON, c.cmd, c.state, c.seq, c.body);
        EXPECT_EQ(msg.ToByteArray(), c.wire) << c.cmd << "/" << int(c.state);
        // Passing false leaves out the four length bytes and nothing else.
        EXPECT_EQ(msg.ToByteArray(false), Bytes(c.wire.begin() + 4, c.wire.end()));
        EXPECT_EQ(msg.crc(), c.crc);
        EXPECT_TRUE(msg.isValid());
        EXPECT_EQ(msg.seq(), c.seq);
        EXPECT_EQ(msg.GetSeqInt(), c.seq);
    }
}

TEST(SocketBaseMsgTest, LengthFieldCountsHeadAndBody) {
    const SocketBaseMsg msg(TyvoSocketModule::COMMON, 1, 1, 1, Bytes{1, 2, 3});
    // Seven head bytes plus three body bytes; the length field does not count its own four bytes.
    EXPECT_EQ(msg.GetLength(), 10);
    EXPECT_EQ(msg.GetLengthByteArray(), (Bytes{0, 0, 0, 0x0A}));
    EXPECT_EQ(msg.ToByteArray(false).size(), 10u);
    EXPECT_EQ(msg.GetHeadByteArray(), (Bytes{0, 1, 1, 0, 0, 0, 1}));

    const SocketBaseMsg empty(TyvoSocketModule::COMMON, 1, 1, 1, {});
    EXPECT_TRUE(empty.bRawData().empty());
    EXPECT_EQ(empty.GetLength(), 7);
}

TEST(SocketBaseMsgTest, IntCommandKeepsItsLowByteAsASignedByte) {
    // Only the low eight bits are kept: 300 is 0x12C, so 0x2C = 44 remains, and 200 is 0xC8, which
    // reads as -56 when signed. Commands that differ by 256 therefore look the same.
    const std::pair<int, std::int8_t> cases[] = {{300, 44}, {200, -56}, {-1, -1}, {127, 127}, {256, 0}};
    for (const auto& [cmd, stored] : cases) {
        EXPECT_EQ(SocketBaseMsg(TyvoSocketModule::COMMON, cmd, 1, 1, {}).bCmd(), stored) << cmd;
    }
}

TEST(SocketBaseMsgTest, ErrorFlagIsBitFourOfTheState) {
    // 18 is 0x12 and contains 0x10. 0xEF has all the other bits set and still is no error, so no
    // other bit may influence the answer.
    const std::pair<std::uint8_t, bool> cases[] = {{18, true}, {16, true}, {2, false}, {0xEF, false}, {0xFF, true}};
    for (const auto& [state, isError] : cases) {
        const SocketBaseMsg msg(TyvoSocketModule::COMMON, 1, state, 1, {});
        EXPECT_EQ(msg.isError(), isError) << int(state);
        EXPECT_EQ(msg.bState(), state);
    }
    EXPECT_EQ(static_cast<int>(SocketMsgType::ERROR), 16);
}

TEST(SocketBaseMsgTest, SequenceBytesFillTheHeadFromIndexThree) {
    // The explicitly typed arguments select the constructor that takes raw bytes. The sequence 0,
    // 0, 1, 2 reads as 1 * 256 + 2.
    const SocketBaseMsg exact(std::uint8_t{3}, std::int8_t{-2}, std::uint8_t{8}, Bytes{0, 0, 1, 2}, Bytes{9});
    EXPECT_EQ(exact.seq(), 0x0102);
    EXPECT_EQ(exact.bModule(), 3);
    EXPECT_EQ(exact.module(), static_cast<TyvoSocketModule>(3));
    EXPECT_EQ(exact.GetHeadByteArray(), (Bytes{3, 0xFE, 8, 0, 0, 1, 2}));

    const SocketBaseMsg longer(TyvoSocketModule::COMMON, std::int8_t{1}, std::uint8_t{1}, Bytes{0, 0, 0, 5, 0xEE}, {});
    EXPECT_EQ(longer.seq(), 5);
    EXPECT_EQ(longer.GetHeadByteArray(), (Bytes{0, 1, 1, 0, 0, 0, 5})) << "a longer sequence is cut at the head's end";
    // The message keeps all five bytes it was given, although the head and seq() use only the
    // first four.
    EXPECT_EQ(longer.bSeq().size(), 5u);

    EXPECT_THROW(SocketBaseMsg(TyvoSocketModule::COMMON, std::int8_t{1}, std::uint8_t{1}, Bytes{0, 1}, {}),
                 Engine::ArgumentOutOfRangeException)
        << "fewer than 4 sequence bytes hold no sequence id";
}

TEST(SocketBaseMsgTest, ReceivedPacketRebuildsTheSentMessage) {
    const SocketBaseMsg sent(TyvoSocketModule::COMMON, 44, 4, 77, Bytes{'h', 'i'});
    CircularBuffer buffer;
    const auto wire = sent.ToByteArray();
    // The trailer is not part of the wire bytes, so it is written separately and must follow them
    // directly, as it would in a received packet.
    const auto trailer = SocketTrailer::FromCheckValue(sent.crc());
    buffer.Write(wire, 0, static_cast<int>(wire.size()));
    buffer.Write(trailer, 0, static_cast<int>(trailer.size()));
    SocketPacketParser parser(buffer, SocketConstant::PACKET_HEAD_SIZE);
    // Stops the test here if no whole packet was found, because the message below is built from
    // the parser's result.
    ASSERT_TRUE(parser.DoParse());

    const SocketBaseMsg received(parser);
    EXPECT_EQ(received.ToByteArray(), wire);
    EXPECT_EQ(received.crc(), sent.crc());
    EXPECT_EQ(received.bCmd(), 44);
    EXPECT_EQ(received.seq(), 77);
    EXPECT_TRUE(SocketTrailer::Matches(received, parser.GetCRCBytes()));
}

TEST(SocketBaseMsgTest, TrailerIsTheLowHalfOfTheCheckValue) {
    const SocketBaseMsg msg(TyvoSocketModule::COMMON, 1, 2, 1, Bytes{0xAA, 0xBB, 0xCC});
    // The check value is 3D E7 A1 11 and its first two bytes are sent in that order. The swapped
    // pair, the full four bytes and no bytes at all must each be refused.
    EXPECT_EQ(SocketTrailer::FromCheckValue(msg.crc()), (SocketTrailer::Bytes{0x3D, 0xE7}));
    EXPECT_TRUE(SocketTrailer::Matches(msg, Bytes{0x3D, 0xE7}));
    EXPECT_FALSE(SocketTrailer::Matches(msg, Bytes{0xE7, 0x3D}));
    EXPECT_FALSE(SocketTrailer::Matches(msg, Bytes{0x3D, 0xE7, 0xA1, 0x11})) << "the whole check value is no trailer";
    EXPECT_FALSE(SocketTrailer::Matches(msg, Bytes{}));
}

TEST(SocketBaseMsgTest, PacketWithTooShortAHeadIsReportedOnStandardOutput) {
    // Has to exist before the constructor fails, or the printed line would be missed.
    Engine::StandardOutputCapture output;
    CircularBuffer buffer;
    const Bytes wire{0, 0, 0, 3, 1, 2, 3, 0, 0};
    buffer.Write(wire, 0, static_cast<int>(wire.size()));
    // With a head size of 3 the parser accepts this packet of length 3, so the failure comes from
    // the message, whose head needs seven bytes.
    SocketPacketParser parser(buffer, 3);
    ASSERT_TRUE(parser.DoParse());
    // The braces matter: SocketBaseMsg(parser) as a statement would declare a new variable called
    // parser. The error is both printed and thrown.
    EXPECT_THROW(SocketBaseMsg{parser}, Engine::ArgumentOutOfRangeException);
    ASSERT_EQ(output.Lines().size(), 1u);
    EXPECT_EQ(output.Lines()[0], "System.ArgumentOutOfRangeException: Index was outside the bounds of the array.");
}

TEST(SocketBaseMsgTest, DecodesItsBodyAsAModel) {
    const Bytes body{0x08, 0x05, 0x12, 0x02, 'o', 'k'};
    const SocketBaseMsg msg(TyvoSocketModule::COMMON, 1, 2, 1, body);
    const auto reply = msg.GetMessage<Reply>();
    EXPECT_EQ(reply.code, 5);
    EXPECT_EQ(reply.text, "ok");

    Engine::StandardOutputCapture output;
    // Field 2 announces nine bytes and only one follows. The bad body does no harm on
    // construction; the error appears when GetMessage decodes it.
    const SocketBaseMsg broken(TyvoSocketModule::COMMON, 1, 2, 1, Bytes{0x12, 0x09, 'o'});
    EXPECT_THROW(broken.GetMessage<Reply>(), Engine::FormatException);
    ASSERT_EQ(output.Lines().size(), 1u);
    EXPECT_EQ(output.Lines()[0], "System.FormatException: Protocol message was truncated.");
}

} // namespace
