/*
 * Pins the small binary image that carries an assembly's name and ABI version. Write produces it
 * and Read takes it apart, answering a code instead of throwing when the bytes are malformed. The
 * tests fix the exact bytes, the longest name that fits, and which code each kind of damage gives.
 */
#include "engine/hotupdate/MetadataImage.h"

#include "engine/base/Exception.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::HotUpdate::kAbiVersion;
using Engine::HotUpdate::LoadImageErrorCode;
using Engine::HotUpdate::MetadataImage;

// Takes ints so that characters and numbers can share one list; each value is cut to its low eight
// bits.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (const int v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

std::vector<std::uint8_t> Image(const std::string& name) {
    return MetadataImage::Write(name);
}

// The layout is the file format the build writes, so it is pinned byte for byte.
TEST(MetadataImageTest, WritesTheHeaderAndReadsItBack) {
    // Four different bytes in the version reveal the byte order: 0x01020304 is stored as 4, 3, 2,
    // 1, lowest first. The name length follows in two bytes, 10 and 0 for "System.dll".
    const auto bytes = MetadataImage::Write("System.dll", 0x01020304);
    EXPECT_EQ(bytes, Bytes({'C', 'V', 'M', 'D', 4, 3, 2, 1, 10, 0, 'S', 'y', 's', 't', 'e', 'm', '.', 'd', 'l', 'l'}));

    MetadataImage image;
    ASSERT_EQ(MetadataImage::Read(Image("mscorlib.dll"), image), LoadImageErrorCode::OK);
    EXPECT_EQ(image.assemblyName, "mscorlib.dll");
    EXPECT_EQ(image.abiVersion, kAbiVersion);

    // 65535 is the most a two-byte length can express, which is why the writer refuses a name one
    // character longer.
    const std::string longest(65535, 'n');
    ASSERT_EQ(MetadataImage::Read(Image(longest), image), LoadImageErrorCode::OK);
    EXPECT_EQ(image.assemblyName, longest);
}

TEST(MetadataImageTest, WriterRefusesNamesNoImageCanHold) {
    EXPECT_THROW(MetadataImage::Write(""), Engine::ArgumentException);
    EXPECT_THROW(MetadataImage::Write(std::string(65536, 'n')), Engine::ArgumentException);
}

TEST(MetadataImageTest, MalformedBytesAnswerTheirCode) {
    const auto good = Image("Core.dll");
    auto cut = [&](std::size_t size) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + size);
    };
    auto withTrailingByte = good;
    withTrailingByte.push_back(0);
    auto badMagic = good;
    badMagic[0] = 'X';
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        LoadImageErrorCode code;
    };
    // The magic is judged first, so fewer than four bytes are a bad format and not a truncated
    // one. The header takes 4 + 4 + 2 = 10 bytes and "Core.dll" 8 more: 9 bytes cut the length
    // field, 17 cut the name, and 19 hold one too many, which is again a bad format.
    const Case cases[] = {
        {"empty", {}, LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"part of the magic", cut(3), LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"bad magic", badMagic, LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"a library, not an image", Bytes({0x7f, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0}),
         LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"magic only", cut(4), LoadImageErrorCode::TRUNCATED_IMAGE},
        {"header cut before the name length", cut(9), LoadImageErrorCode::TRUNCATED_IMAGE},
        {"name cut short", cut(good.size() - 1), LoadImageErrorCode::TRUNCATED_IMAGE},
        {"bytes after the name", withTrailingByte, LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"no name", Bytes({'C', 'V', 'M', 'D', 1, 0, 0, 0, 0, 0}), LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"later ABI", MetadataImage::Write("Core.dll", kAbiVersion + 1), LoadImageErrorCode::UNSUPPORTED_ABI_VERSION},
        {"ABI 0", MetadataImage::Write("Core.dll", 0), LoadImageErrorCode::UNSUPPORTED_ABI_VERSION},
    };
    for (const auto& c : cases) {
        // Filled with values no case contains, so the checks below show that a failed read leaves
        // the caller's image as it was, even when only the version is refused.
        MetadataImage image{"untouched", 7};
        EXPECT_EQ(MetadataImage::Read(c.bytes, image), c.code) << c.what;
        EXPECT_EQ(image.assemblyName, "untouched") << c.what;
        EXPECT_EQ(image.abiVersion, 7u) << c.what;
    }
}

} // namespace
