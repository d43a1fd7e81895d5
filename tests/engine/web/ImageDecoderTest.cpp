#include "engine/web/ImageDecoder.h"

#include "support/TestImages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::ImageDecoder;

// The width and height fields of a PNG's header chunk, big-endian, at bytes 16 to 23.
std::string WithDeclaredSize(std::string png, std::uint32_t width, std::uint32_t height) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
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

} // namespace
