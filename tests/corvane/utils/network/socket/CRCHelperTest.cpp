/*
 * Compares CRCHelper with zlib and with a separate reference routine, on fixed and on random
 * bytes. CalculateCRC32 covers a plain range of a byte array and continues from a given value,
 * while CalcCRC covers a longer record built around the data, so the two give different results
 * for the same bytes. Record rebuilds that record here, and the last test spells it out once more
 * by hand.
 */
#include "corvane/utils/network/socket/CRCHelper.h"

#include "engine/base/Exception.h"
#include "support/ReferenceCrc32.h"

#include <array>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

using Corvane::Utils::Network::CRCHelper;
using Bytes = std::vector<std::uint8_t>;

using Testing::ReferenceCrc32;

Bytes Text(std::string_view text) {
    return {text.begin(), text.end()};
}

// The generator is passed by reference so that each call continues its sequence. The tests seed it
// with fixed numbers, which makes a failure repeatable.
Bytes RandomBytes(std::size_t size, std::mt19937& random) {
    Bytes data(size);
    for (auto& b : data) {
        b = static_cast<std::uint8_t>(random());
    }
    return data;
}

// Callers pass at least one byte: zlib answers 0 for a null buffer, which an empty vector may hand
// over, and would then drop the incoming value.
std::uint32_t Zlib(std::uint32_t crc, const Bytes& data) {
    return static_cast<std::uint32_t>(::crc32(crc, data.data(), static_cast<uInt>(data.size())));
}

// The serialised-array record around data, written out byte by byte.
Bytes Record(const Bytes& data) {
    Bytes record{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x01, 0x00, 0x00, 0x00};
    // Writes the size as four bytes, lowest first: 70001 is 0x00011171 and becomes 71 11 01 00.
    for (int shift = 0; shift < 32; shift += 8) {
        record.push_back(static_cast<std::uint8_t>(data.size() >> shift));
    }
    record.push_back(0x02);
    record.insert(record.end(), data.begin(), data.end());
    record.push_back(0x0B);
    return record;
}

TEST(CRCHelperTest, IsTheStandardCrc32) {
    const Bytes check = Text("123456789");
    EXPECT_EQ(CRCHelper::CalculateCRC32(0, check, 0, 9), 0xCBF43926u);
    // The reference routine has to pass the same check, since later tests use it to judge the
    // helper.
    EXPECT_EQ(ReferenceCrc32(0, check.data(), check.size()), 0xCBF43926u);
}

TEST(CRCHelperTest, AgreesWithZlibAndTheTableVersionOnAnyInputAndRange) {
    std::mt19937 random(7);
    for (const std::size_t size : {std::size_t{1}, std::size_t{3}, std::size_t{16}, std::size_t{63}, std::size_t{64},
                                   std::size_t{1000}, std::size_t{65536}}) {
        // Five extra bytes sit in front of the range, so a helper that ignored its offset argument
        // would give another value.
        const Bytes data = RandomBytes(size + 5, random);
        const Bytes range(data.begin() + 5, data.end());
        // A start value other than zero checks that the incoming checksum is taken over the way
        // zlib does it.
        const std::uint32_t seed = static_cast<std::uint32_t>(random());
        const std::uint32_t crc = CRCHelper::CalculateCRC32(seed, data, 5, static_cast<int>(size));
        EXPECT_EQ(crc, Zlib(seed, range)) << size;
        EXPECT_EQ(crc, ReferenceCrc32(seed, range.data(), size)) << size;
    }
}

TEST(CRCHelperTest, CheckValueIsZlibsCrcOfTheWholeRecordAtEverySize) {
    // Sizes around the vector widths, and counts whose second, third and fourth bytes are set.
    std::mt19937 random(11);
    // 256 is the first size here to set the second byte of the count and 65536 the third; (1 <<
    // 24) + 3 is 0x01000003 and sets the fourth. Size 0 leaves a record with no data in it.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{64}, std::size_t{255},
          std::size_t{256}, std::size_t{4097}, std::size_t{65536}, std::size_t{70001}, (std::size_t{1} << 24) + 3}) {
        const Bytes data = RandomBytes(size, random);
        const Bytes record = Record(data);
        EXPECT_EQ(CRCHelper::CalcCRC(data), Zlib(0, record)) << size;
        const std::uint32_t seed = static_cast<std::uint32_t>(random());
        EXPECT_EQ(CRCHelper::CalcCRC(data, seed), Zlib(seed, record)) << size;
    }
}

TEST(CRCHelperTest, ContinuesFromAnEarlierValueAndIgnoresEmptyRanges) {
    const Bytes all = Text("hello, world");
    const std::uint32_t first = CRCHelper::CalculateCRC32(0, all, 0, 5);
    // Five bytes and then the next seven must equal all twelve in one call.
    EXPECT_EQ(CRCHelper::CalculateCRC32(first, all, 5, 7), CRCHelper::CalculateCRC32(0, all, 0, 12));
    EXPECT_EQ(CRCHelper::CalculateCRC32(0x1234, all, 0, 0), 0x1234u);
    // Offset 99 lies far outside the twelve bytes, yet nothing is raised, because a length below 1
    // returns the start value before the range is checked.
    EXPECT_EQ(CRCHelper::CalculateCRC32(0x1234, all, 99, -3), 0x1234u) << "a length below 1 is checked first";
    // 10 + 3 is 13, one more than the text holds.
    EXPECT_THROW(CRCHelper::CalculateCRC32(0, all, 10, 3), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(CRCHelper::CalculateCRC32(0, all, -1, 3), Engine::ArgumentOutOfRangeException);
}

TEST(CRCHelperTest, CheckValueCoversTheSerialisedByteArrayRecord) {
    const Bytes message{0x00, 0x00, 0x00, 0x07, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01};
    // Written out without the Record helper, so a mistake in that helper cannot hide here. The
    // count 0x0B stands in front of the byte 0x02 and the eleven message bytes follow it.
    const Bytes wrapped{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x0F, 0x01, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00,
                        0x02, 0x00, 0x00, 0x00, 0x07, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x0B};
    EXPECT_EQ(CRCHelper::CalcCRC(message), ReferenceCrc32(0, wrapped.data(), wrapped.size()));
    EXPECT_EQ(CRCHelper::CalcCRC(message), 0x9E811E81u);
    // The same value with its lowest byte first: 0x9E811E81 gives 81 1E 81 9E.
    EXPECT_EQ(CRCHelper::CalcCRCBytes(message), (std::array<std::uint8_t, 4>{0x81, 0x1E, 0x81, 0x9E}));
    EXPECT_NE(CRCHelper::CalculateCRC32(0, message, 0, 11), 0x9E811E81u) << "the bare bytes give another value";

    const Bytes empty;
    // Without data the record still has 28 bytes, so the check value of an empty message is that
    // of those bytes and not simply the start value.
    const Bytes emptyWrapped{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
                             0x00, 0x00, 0x00, 0x0F, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x0B};
    EXPECT_EQ(CRCHelper::CalcCRC(empty), ReferenceCrc32(0, emptyWrapped.data(), emptyWrapped.size()));
    EXPECT_EQ(CRCHelper::CalcCRC(message, 0x55), ReferenceCrc32(0x55, wrapped.data(), wrapped.size()));
}

} // namespace
