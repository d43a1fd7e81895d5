/*
 * Checks static helpers that convert integers to and from four bytes, copy, overwrite and join
 * byte arrays, and parse address texts into end points. Big-endian is the default order for the
 * integer conversions. The array helpers mostly shorten the work to the bytes available and throw
 * on negative arguments, whereas the integer conversion insists on four full bytes.
 */
#include "corvane/utils/network/utils/NetworkUtil.h"

#include "engine/base/Exception.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Corvane::Utils::Network::BitEndian;
using Corvane::Utils::Network::NetworkUtil;
using Bytes = std::vector<std::uint8_t>;

TEST(NetworkUtilTest, BitEndianValues) {
    // The numeric values are pinned, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(BitEndian::Little), 0);
    EXPECT_EQ(static_cast<int>(BitEndian::Big), 1);
}

TEST(NetworkUtilTest, ConvertsIntsToAndFromFourBytesInEitherOrder) {
    EXPECT_EQ(NetworkUtil::DoConvertIntToBit(1), (Bytes{0, 0, 0, 1}));
    EXPECT_EQ(NetworkUtil::DoConvertIntToBit(1, BitEndian::Little), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(NetworkUtil::DoConvertIntToBit(-2), (Bytes{0xFF, 0xFF, 0xFF, 0xFE}));
    // The top bit is the sign, so 0x80 in the leading byte gives the smallest int.
    EXPECT_EQ(NetworkUtil::DoConvertBitToInt(Bytes{0x80, 0, 0, 0}), -2147483648);
    // Start index 1 skips the 9 and reads the four bytes after it.
    EXPECT_EQ(NetworkUtil::DoConvertBitToInt(Bytes{9, 0x12, 0x34, 0x56, 0x78}, 1), 0x12345678);
    EXPECT_EQ(NetworkUtil::DoConvertBitToInt(Bytes{0x78, 0x56, 0x34, 0x12}, 0, BitEndian::Little), 0x12345678);
    for (const int value : {0, 7, -1, 1048556, 2147483647}) {
        EXPECT_EQ(NetworkUtil::DoConvertBitToInt(NetworkUtil::DoConvertIntToBit(value)), value);
    }
}

TEST(NetworkUtilTest, ConvertBitToIntRefusesFewerThanFourBytes) {
    const Bytes five{1, 2, 3, 4, 5};
    EXPECT_THROW(NetworkUtil::DoConvertBitToInt(Bytes{1, 2, 3}), Engine::ArgumentOutOfRangeException);
    // Five bytes from index 2 leave three, one too few.
    EXPECT_THROW(NetworkUtil::DoConvertBitToInt(five, 2), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(NetworkUtil::DoConvertBitToInt(five, -1), Engine::ArgumentOutOfRangeException);
}

TEST(NetworkUtilTest, ByteCopyWithEndianShortensToTheSourceAndZeroFillsTheRest) {
    const Bytes source{10, 20, 30, 40, 50, 60, 70};
    struct Case {
        int length;
        int start;
        BitEndian endian;
        Bytes expected;
    };
    // With 7 source bytes, length 6 from index 3 finds 4 bytes. Little reverses those 4 and puts
    // the zeros behind them, so padding is not part of the reversal. A start at or past the end
    // yields zeros alone.
    const Case cases[] = {
        {4, 3, BitEndian::Big, {40, 50, 60, 70}},
        {4, 3, BitEndian::Little, {70, 60, 50, 40}},
        {6, 3, BitEndian::Big, {40, 50, 60, 70, 0, 0}},
        {6, 3, BitEndian::Little, {70, 60, 50, 40, 0, 0}},
        {1, 6, BitEndian::Big, {70}},
        {3, 7, BitEndian::Big, {0, 0, 0}},
        {2, 100, BitEndian::Little, {0, 0}},
        {0, 0, BitEndian::Big, {}},
        {3, 0, BitEndian::Big, {10, 20, 30}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkUtil::DoByteCopyWithEndian(source, c.length, c.start, c.endian), c.expected)
            << c.length << " from " << c.start;
    }
    EXPECT_THROW(NetworkUtil::DoByteCopyWithEndian(source, -1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(NetworkUtil::DoByteCopyWithEndian(source, 2, -1), Engine::ArgumentOutOfRangeException);
}

TEST(NetworkUtilTest, ReplaceStopsAtTheEndOfEitherArray) {
    Bytes target{0, 0, 0, 0, 0, 0, 0};
    // From index 5 of 7 there is room for two bytes, so 3 and 4 are dropped and the target keeps
    // its size.
    NetworkUtil::DoReplace(target, Bytes{1, 2, 3, 4}, 5);
    EXPECT_EQ(target, (Bytes{0, 0, 0, 0, 0, 1, 2}));
    NetworkUtil::DoReplace(target, Bytes{9, 9}, 0);
    EXPECT_EQ(target, (Bytes{9, 9, 0, 0, 0, 1, 2}));
    NetworkUtil::DoReplace(target, {}, 0);
    // Index 7 equals the size, which leaves no room and is accepted without change.
    NetworkUtil::DoReplace(target, Bytes{5}, 7);
    EXPECT_EQ(target, (Bytes{9, 9, 0, 0, 0, 1, 2}));
    EXPECT_THROW(NetworkUtil::DoReplace(target, Bytes{5}, -1), Engine::ArgumentOutOfRangeException);
}

TEST(NetworkUtilTest, CombineLeadsWithZerosOnlyWhenBothPartsHoldBytes) {
    const Bytes a{1, 2};
    const Bytes b{3};
    EXPECT_EQ(NetworkUtil::Combine({}, b), b);
    EXPECT_EQ(NetworkUtil::Combine(a, {}), a);
    // The leading zeros are skipped when one part is empty: the other part comes back as it was,
    // despite the 2.
    EXPECT_EQ(NetworkUtil::Combine(a, {}, 2), a);
    EXPECT_EQ(NetworkUtil::Combine(a, b), (Bytes{1, 2, 3}));
    EXPECT_EQ(NetworkUtil::Combine(a, b, 2), (Bytes{0, 0, 1, 2, 3}));
    EXPECT_THROW(NetworkUtil::Combine(a, b, -1), Engine::ArgumentOutOfRangeException);
}

TEST(NetworkUtilTest, AddressTextBecomesAnEndPointOrTheMatchingError) {
    const auto endPoint = NetworkUtil::ToIPEndPoint("127.0.0.1:9000");
    EXPECT_EQ(endPoint.Address().ToString(), "127.0.0.1");
    EXPECT_EQ(endPoint.Port(), 9000);
    // The port follows the last colon, so this splits into ::1 and 9000 although the address has
    // colons of its own.
    const auto v6 = NetworkUtil::ToIPEndPoint("::1:9000");
    EXPECT_EQ(v6.Address().Family(), Engine::AddressFamily::InterNetworkV6);
    EXPECT_EQ(v6.Port(), 9000);
    EXPECT_EQ(NetworkUtil::ToIPEndPoint("10.1.2.3", 0).ToString(), "10.1.2.3:0");

    struct Case {
        const char* address;
        // EXPECT_THROW needs its exception type at compile time, so a table row carries a function
        // that checks for one type instead of naming the type as data.
        std::function<void(const char*)> expectFailure;
    };
    const auto range = [](const char* a) {
        EXPECT_THROW(NetworkUtil::ToIPEndPoint(a), Engine::ArgumentOutOfRangeException) << a;
    };
    const auto format = [](const char* a) {
        EXPECT_THROW(NetworkUtil::ToIPEndPoint(a), Engine::FormatException) << a;
    };
    // A missing port and a number outside the port range, such as 70000 or -1, count as range
    // errors. Text that is no int, including 99999999999, which overflows, is a format error, and
    // so is a host name, since names are not resolved.
    const Case cases[] = {
        {"127.0.0.1", range},
        {"127.0.0.1:70000", range},
        {"127.0.0.1:-1", range},
        {"127.0.0.1:x", format},
        {"127.0.0.1:", format},
        {"127.0.0.1:90 00", format},
        {"127.0.0.1:99999999999", format},
        {"127.0.0.1:+-1", format},
        {"game.example:80", format},
        {"localhost:80", format},
        {":80", format},
    };
    for (const auto& c : cases) {
        c.expectFailure(c.address);
    }
    // A leading plus and blanks around the number are accepted, unlike the blank inside 90 00
    // above.
    EXPECT_EQ(NetworkUtil::ToIPEndPoint("127.0.0.1:+80").Port(), 80);
    EXPECT_EQ(NetworkUtil::ToIPEndPoint("127.0.0.1: 80 ").Port(), 80);
}

} // namespace
