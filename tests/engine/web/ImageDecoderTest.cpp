#include "engine/web/ImageDecoder.h"

#include "support/ReferenceCrc32.h"
#include "support/TestImages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::ImageDecoder;

void PutBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    }
}

// The width and height fields of a PNG's header chunk, big-endian, at bytes 16 to 23, with the
// chunk's check value made right again, as a crafted file would have it.
std::string WithDeclaredSize(std::string png, std::uint32_t width, std::uint32_t height) {
    PutBigEndian32(png, 16, width);
    PutBigEndian32(png, 20, height);
    const auto* typeAndData = reinterpret_cast<const std::uint8_t*>(png.data() + 12);
    PutBigEndian32(png, 29, Testing::ReferenceCrc32(0, typeAndData, 17));
    return png;
}

TEST(ImageDecoderTest, APictureTooLargeOrNoPictureAtAllIsRefused) {
    const std::string png = Testing::EncodePng(2, 2, Testing::PatternPixels(2, 2));
    ASSERT_NE(ImageDecoder::Decode(png, "ok").texture, nullptr);

    const auto huge = ImageDecoder::Decode(WithDeclaredSize(png, 9000, 9000), "huge");
    EXPECT_EQ(huge.texture, nullptr);
    EXPECT_EQ(huge.error, "Image of 9000x9000 pixels is larger than the decoder accepts.");

    // A chunk that declares more data than the file holds.
    std::string overlong = png;
    overlong[33] = '\x7f';
    const auto cut = ImageDecoder::Decode(overlong, "cut");
    EXPECT_EQ(cut.texture, nullptr);
    EXPECT_EQ(cut.error, "Image could not be decoded: a chunk runs past the end of the data.");

    for (const std::string& bytes : {std::string(), std::string("GIF89a"), png.substr(0, 30)}) {
        const auto refused = ImageDecoder::Decode(bytes, "bad");
        EXPECT_EQ(refused.texture, nullptr);
        EXPECT_FALSE(refused.error.empty());
    }
}

TEST(ImageDecoderTest, AJpegDecodesWholeAndDamagedOnesAreRefused) {
    const std::string jpeg = Testing::EncodeJpeg(8, 6, Testing::PatternPixels(8, 6));
    const auto decoded = ImageDecoder::DecodePixels(jpeg);
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.width, 8);
    EXPECT_EQ(decoded.height, 6);
    EXPECT_EQ(decoded.rgba.size(), 8u * 6u * 4u);

    // Cut short; and a Huffman table that declares more codes than a table holds.
    const std::string damaged[] = {jpeg.substr(0, jpeg.size() / 2),
                                   std::string("\xff\xd8\xff\xff\xc4\xff\x36\x00\xff\xff\xff", 11)};
    for (const std::string& bytes : damaged) {
        const auto refused = ImageDecoder::Decode(bytes, "damaged");
        EXPECT_EQ(refused.texture, nullptr);
        EXPECT_THAT(refused.error, testing::StartsWith("Image could not be decoded: "));
    }
}

} // namespace
