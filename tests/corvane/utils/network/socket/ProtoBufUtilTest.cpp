/*
 * Pins down the byte format that ProtoBufUtil reads and writes, using small models whose static
 * ProtoFields ties field numbers to members. A table of expected bytes fixes the encoder, and a
 * full round trip then checks that the decoder agrees with it. Bytes built by hand or with
 * ProtoWriter cover input a model would not normally produce: unknown fields, unpacked lists,
 * broken data and nesting past the limit. The last test carries an encoded request through
 * SocketBaseMsg, where the model's bytes become the message body.
 */
#include "corvane/utils/network/socket/ProtoBufUtil.h"

#include "corvane/utils/network/socket/ForwardBaseMsg.h"
#include "corvane/utils/network/socket/SocketBaseMsg.h"
#include "corvane/utils/network/socket/SocketBaseReq.h"
#include "corvane/utils/network/socket/SocketBaseResp.h"
#include "engine/base/Exception.h"

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Corvane::Utils::Network;
using Bytes = std::vector<std::uint8_t>;

// Travels as a varint of its underlying value, so Blue is the single byte 0x02 after its tag.
enum class Color : std::int32_t { Red = 0, Green = 1, Blue = 2 };

// Serves both as a single nested field and as a list element. The round trip test relies on its
// equality comparing id and name.
struct Item {
    std::int32_t id = 0;
    std::string name;
    static auto ProtoFields() { return std::tuple{ProtoField{1, &Item::id}, ProtoField{2, &Item::name}}; }
    friend bool operator==(const Item&, const Item&) = default;
};

// Has one member for each kind of value under test. Numbers 1 to 15 keep each tag to one byte,
// since a tag is number * 8 + wire type: field 15 holding bytes gives 15 * 8 + 2 = 0x7A.
// Renumbering a field changes the expected bytes below.
struct Everything : SocketBaseResp<Everything> {
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    bool flag = false;
    Color color = Color::Red;
    float f = 0;
    double d = 0;
    std::string text;
    Bytes blob;
    Item item;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> names;
    std::vector<Item> items;
    std::vector<Bytes> blobs;

    static auto ProtoFields() {
        return std::tuple{ProtoField{1, &Everything::i32},    ProtoField{2, &Everything::i64},
                          ProtoField{3, &Everything::u32},    ProtoField{4, &Everything::u64},
                          ProtoField{5, &Everything::flag},   ProtoField{6, &Everything::color},
                          ProtoField{7, &Everything::f},      ProtoField{8, &Everything::d},
                          ProtoField{9, &Everything::text},   ProtoField{10, &Everything::blob},
                          ProtoField{11, &Everything::item},  ProtoField{12, &Everything::numbers},
                          ProtoField{13, &Everything::names}, ProtoField{14, &Everything::items},
                          ProtoField{15, &Everything::blobs}};
    }
    // Compares the fields declared here and leaves the base class out. A new field has to be added
    // here as well as in ProtoFields, or the round trip would not notice that its value got lost.
    friend bool operator==(const Everything& a, const Everything& b) {
        return std::tie(a.i32, a.i64, a.u32, a.u64, a.flag, a.color, a.f, a.d, a.text, a.blob, a.item, a.numbers,
                        a.names, a.items, a.blobs) == std::tie(b.i32, b.i64, b.u32, b.u64, b.flag, b.color, b.f, b.d,
                                                               b.text, b.blob, b.item, b.numbers, b.names, b.items,
                                                               b.blobs);
    }
};

struct LoginReq : SocketBaseReq<LoginReq> {
    std::string account;
    std::int32_t zone = 0;
    static auto ProtoFields() { return std::tuple{ProtoField{1, &LoginReq::account}, ProtoField{2, &LoginReq::zone}}; }
};

// Contains nothing but itself, so depth is the one thing that varies. ProtoFields can name
// &Node::children because member function bodies are compiled once the class is complete.
struct Node {
    std::vector<Node> children;
    static auto ProtoFields() { return std::tuple{ProtoField{1, &Node::children}}; }
};

// Starts from a default model, so the result holds just the field that set changed. A plain
// function pointer is enough because the lambdas in the table capture nothing.
Bytes Encoded(void (*set)(Everything&)) {
    Everything model;
    set(model);
    return ProtoBufUtil::Serialize(model);
}

TEST(ProtoBufUtilTest, EncodesEachFieldKindInTheWireFormat) {
    struct Case {
        const char* what;
        void (*set)(Everything&);
        Bytes bytes;
    };
    // Each entry starts with a tag; 0x08 is field 1 as a varint. Varints go out seven bits at a
    // time, low group first: 150 = 1 * 128 + 22, so 22 with the continuation bit gives 0x96, then
    // 0x01. A negative int is widened to 64 bits and takes ten bytes. Fields at their default
    // write nothing, hence the empty first case.
    const Case cases[] = {
        {"defaults", [](Everything&) {}, {}},
        {"int", [](Everything& m) { m.i32 = 150; }, {0x08, 0x96, 0x01}},
        {"negative int",
         [](Everything& m) { m.i32 = -1; },
         {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {"long", [](Everything& m) { m.i64 = 1LL << 35; }, {0x10, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"uint", [](Everything& m) { m.u32 = 0xFFFFFFFF; }, {0x18, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"ulong",
         [](Everything& m) { m.u64 = std::numeric_limits<std::uint64_t>::max(); },
         {0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {"bool", [](Everything& m) { m.flag = true; }, {0x28, 0x01}},
        {"enum", [](Everything& m) { m.color = Color::Blue; }, {0x30, 0x02}},
        {"float", [](Everything& m) { m.f = 1.0f; }, {0x3D, 0x00, 0x00, 0x80, 0x3F}},
        {"double", [](Everything& m) { m.d = -2.0; }, {0x41, 0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
        {"text", [](Everything& m) { m.text = "testing"; }, {0x4A, 0x07, 't', 'e', 's', 't', 'i', 'n', 'g'}},
        {"bytes",
         [](Everything& m) {
             // The length 2 comes first, so the zero byte counts as data and does not end the
             // value.
             m.blob = {0, 0xFF};
         },
         {0x52, 0x02, 0x00, 0xFF}},
        {"nested", [](Everything& m) { m.item.id = 1; }, {0x5A, 0x02, 0x08, 0x01}},
        {"packed numbers",
         [](Everything& m) {
             // One tag and one byte count cover the whole list: 3 takes one byte, 270 two and
             // 86942 three, which makes the length 6.
             m.numbers = {3, 270, 86942};
         },
         {0x62, 0x06, 0x03, 0x8E, 0x02, 0x9E, 0xA7, 0x05}},
        {"repeated texts keep empty ones",
         [](Everything& m) {
             // A list element is written even when empty, as 0x6A 0x00. Leaving it out, as happens
             // to a plain empty text field, would shorten the list.
             m.names = {"a", ""};
         },
         {0x6A, 0x01, 'a', 0x6A, 0x00}},
        {"repeated models",
         [](Everything& m) {
             // The default Item becomes an element of length 0, while the second one needs five
             // bytes: 08 02 for the id and 12 01 'x' for the name.
             m.items = {Item{}, Item{2, "x"}};
         },
         {0x72, 0x00, 0x72, 0x05, 0x08, 0x02, 0x12, 0x01, 'x'}},
        {"repeated bytes", [](Everything& m) { m.blobs = {{7}}; }, {0x7A, 0x01, 0x07}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encoded(c.set), c.bytes) << c.what;
    }
}

TEST(ProtoBufUtilTest, DecodesWhatItEncodes) {
    Everything model;
    model.i32 = -7;
    // Only the top bit is set, so any loss in the 64-bit path shows up.
    model.i64 = std::numeric_limits<std::int64_t>::min();
    // Lies above the int32 maximum of 2147483647, so decoding through a signed 32-bit value would
    // be noticed.
    model.u32 = 4000000000u;
    model.u64 = 1;
    model.flag = true;
    model.color = Color::Green;
    model.f = 0.25f;
    model.d = 1e300;
    model.text = "数据";
    model.blob = {1, 2, 3};
    model.item = {9, "nine"};
    // The zero sits between other numbers to prove that default values inside a packed list
    // survive.
    model.numbers = {-1, 0, 1};
    model.names = {"", "b"};
    model.items = {Item{}, Item{3, "c"}};
    model.blobs = {{}, {4}};
    EXPECT_EQ(ProtoBufUtil::DeSerialize<Everything>(model.ToByteArray()), model);
    // No bytes at all is valid input and gives a default model, the counterpart of defaults being
    // left out when encoding.
    EXPECT_EQ(ProtoBufUtil::DeSerialize<Everything>({}), Everything{});
}

TEST(ProtoBufUtilTest, PassesOverWhatTheModelDoesNotKnow) {
    // The tag A0 06 reads as 0x20 + 6 * 128 = 800, which is field 100 with wire type 0; A5, A1 and
    // A2 change only the wire type. Each unknown value must be skipped by its exact size, or the
    // known fields after it would be read from the wrong place.
    const Bytes bytes{
        0xA0, 0x06, 0x05,                                     // unknown field 100, varint
        0xA5, 0x06, 1,    2,    3,    4,                      // unknown field 100, fixed32
        0xA1, 0x06, 1,    2,    3,    4,    5,    6,    7, 8, // unknown field 100, fixed64
        0xA2, 0x06, 0x02, 0xFF, 0xFF,                         // unknown field 100, bytes
        0x0D, 1,    2,    3,    4,                            // known field 1 with the wrong wire type
        0x60, 0x05, 0x60, 0x06,                               // field 12 repeated one at a time instead of packed
        0x4A, 0x02, 'o',  'k',                                // field 9
        0x5A, 0x02, 0x08, 0x01, 0x5A, 0x02, 0x12, 0x00,       // field 11 twice: the parts merge
    };
    const auto model = ProtoBufUtil::DeSerialize<Everything>(bytes);
    // The fixed32 value under field 1 is skipped as if the field were unknown, so the default
    // stays.
    EXPECT_EQ(model.i32, 0);
    EXPECT_EQ(model.numbers, (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(model.text, "ok");
    // The second part for field 11 carries only an empty name. The id from the first part remains,
    // so parts are merged and do not replace each other.
    EXPECT_EQ(model.item.id, 1);
}

TEST(ProtoBufUtilTest, MalformedBytesRaiseFormatException) {
    // Every entry must end in the same exception type, whether the data stops early or the tag
    // itself is not allowed. The huge length is 4294967295, which has to be checked against the
    // bytes left before it is used.
    const Bytes cases[] = {
        {0x08},                                                                   // value missing
        {0x08, 0x80},                                                             // varint cut short
        {0x08, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, // varint of 11 bytes
        {0x4A, 0x05, 'a'},                                                        // length past the end
        {0x4A, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},                                     // huge length
        {0x3D, 0x00, 0x00},                                                       // fixed32 cut short
        {0x00, 0x01},                                                             // field number 0
        {0x0B},                                                                   // group start
        {0x0C},                                                                   // group end
        {0x0E, 0x00},                                                             // wire type 6
        {0x62, 0x02, 0x80, 0x80},                                                 // packed list with a cut varint
        {0x5A, 0x02, 0x08},                                                       // nested model cut short
    };
    for (const auto& bytes : cases) {
        EXPECT_THROW(ProtoBufUtil::DeSerialize<Everything>(bytes), Engine::FormatException)
            << testing::PrintToString(bytes);
    }
}

TEST(ProtoBufUtilTest, RefusesNestingDeeperThanTheLimit) {
    // Wraps the previous bytes in one more field 1 on each turn, from the inside out. Depth 1
    // gives 0A 00 and depth 2 gives 0A 02 0A 00; depth 0 is an empty Node.
    const auto nested = [](int depth) {
        Bytes bytes;
        for (int i = 0; i < depth; ++i) {
            ProtoWriter outer;
            outer.WriteTag(1, ProtoWireType::LengthDelimited);
            outer.WriteLengthDelimited(bytes);
            bytes = outer.TakeBytes();
        }
        return bytes;
    };
    // The limit itself is still accepted and one level more is refused, so an off-by-one in either
    // direction fails one of these two lines.
    EXPECT_NO_THROW(ProtoBufUtil::DeSerialize<Node>(nested(ProtoReader::kMaxDepth)));
    EXPECT_THROW(ProtoBufUtil::DeSerialize<Node>(nested(ProtoReader::kMaxDepth + 1)), Engine::FormatException);
}

TEST(ProtoBufUtilTest, RequestModelsBecomeMessageBodies) {
    LoginReq request;
    request.account = "ann";
    request.zone = 3;
    const Bytes body = request.ToByteArray();
    // 0x0A is field 1 with a length, 0x10 is field 2 as a varint.
    EXPECT_EQ(body, (Bytes{0x0A, 0x03, 'a', 'n', 'n', 0x10, 0x03}));
    EXPECT_TRUE(ForwardBaseMsg().ToByteArray().empty());

    // Closes the loop: the body that the request produced is decoded again by way of the message
    // that carries it.
    const SocketBaseMsg msg(TyvoSocketModule::COMMON, 5, 1, 8, body);
    const auto decoded = msg.GetMessage<LoginReq>();
    EXPECT_EQ(decoded.account, "ann");
    EXPECT_EQ(decoded.zone, 3);
}

} // namespace
