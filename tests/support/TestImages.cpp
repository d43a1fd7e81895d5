/*
 * Builds a predictable RGBA picture and encodes it in memory as PNG or JPEG, gathering the
 * encoder's output in a string.
 */
#include "support/TestImages.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <stb/stb_image_write.h>
#pragma clang diagnostic pop

namespace Testing {
namespace {

// The encoder may deliver a file in several pieces, so each is appended to the string passed as
// context.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

} // namespace

std::vector<std::uint8_t> PatternPixels(int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts wrap modulo 256: x = 7 gives 280, stored as 24.
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                                         static_cast<std::uint8_t>(200 - x - y), static_cast<std::uint8_t>(255)});
        }
    }
    return pixels;
}

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string file;
    // The last argument is the row stride in bytes, 12 for a width of 3.
    stbi_write_png_to_func(&Append, &file, width, height, 4, rgba.data(), width * 4);
    return file;
}

std::string EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string file;
    // JPEG is lossy and drops alpha, so decoded pixels only approximate rgba, even at quality 95.
    stbi_write_jpg_to_func(&Append, &file, width, height, 4, rgba.data(), 95);
    return file;
}

} // namespace Testing
