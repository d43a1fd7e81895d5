/*
 * Turns PNG or JPEG bytes into RGBA pixels, and pixels into a texture. DecodePixels picks the
 * decoder by the leading bytes, and each decoder reads the header, checks the declared size and
 * only then allocates and decodes. Failures travel as text in the result's error field, which
 * ToTexture passes on instead of building a texture. Pixel decoding makes no texture, which lets a
 * background worker run it alone.
 */
#include "engine/web/ImageDecoder.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <png.h>
#include <turbojpeg.h>

namespace Engine {
namespace {

// Pictures come from the network: they are decoded by libpng and libjpeg-turbo, whose decoders are
// built to take hostile input.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xff\xd8\xff";

// Needs four bytes from the given position on; 00 00 01 02 reads as 258.
std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Whether every chunk of a PNG file lies within its bytes: a few bytes that declare a huge chunk are
// refused before any decoder sizes a buffer for it.
bool PngChunksFit(std::string_view bytes) {
    std::size_t at = kPngSignature.size();
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte checksum, hence 12 bytes
    // besides the data. This condition also keeps the subtraction below from wrapping around.
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = ReadBigEndian32(bytes, at);
        // In 100 bytes, a chunk starting at 8 may declare at most 80 bytes of data.
        if (length > bytes.size() - at - 12) {
            return false;
        }
        if (bytes.substr(at + 4, 4) == "IEND") {
            // What follows the end chunk is not examined.
            return true;
        }
        at += 12 + length;
    }
    // Without an end chunk, the last chunk must finish exactly at the end of the data; a few stray
    // bytes are refused.
    return at == bytes.size();
}

ImageDecoder::Pixels Failure(std::string reason) {
    ImageDecoder::Pixels failed;
    failed.error = "Image could not be decoded: " + std::move(reason);
    return failed;
}

// The size is checked before memory for the pixels is taken: a small file may declare a huge one.
bool TooLarge(long long width, long long height, ImageDecoder::Pixels& decoded) {
    // The product is taken in 64 bits: 100000 by 100000 is ten billion, more than 32 bits can
    // hold.
    if (width * height <= ImageDecoder::kMaxPixels) {
        return false;
    }
    decoded.error = "Image of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels is larger than the decoder accepts.";
    return true;
}

// Releases libpng's read state on every way out of DecodePng. Copying is forbidden because two
// copies would free the same state.
struct PngImage {
    png_image image{};

    PngImage() { image.version = PNG_IMAGE_VERSION; }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    ~PngImage() { png_image_free(&image); }

    std::string Reason() const { return std::string(image.message) + "."; }
};

ImageDecoder::Pixels DecodePng(std::string_view bytes) {
    if (!PngChunksFit(bytes)) {
        return Failure("a chunk runs past the end of the data.");
    }
    PngImage png;
    if (png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()) == 0) {
        return Failure(png.Reason());
    }
    ImageDecoder::Pixels decoded;
    if (TooLarge(png.image.width, png.image.height, decoded)) {
        return decoded;
    }
    // The format has to be set before the buffer is sized, since PNG_IMAGE_SIZE works from it as
    // well as from the width and height.
    png.image.format = PNG_FORMAT_RGBA;
    decoded.rgba.resize(PNG_IMAGE_SIZE(png.image));
    // A row stride of 0 means tightly packed rows, matching the buffer's size.
    if (png_image_finish_read(&png.image, nullptr, decoded.rgba.data(), 0, nullptr) == 0) {
        return Failure(png.Reason());
    }
    decoded.width = static_cast<int>(png.image.width);
    decoded.height = static_cast<int>(png.image.height);
    return decoded;
}

struct JpegHandleDeleter {
    void operator()(void* handle) const noexcept { tjDestroy(handle); }
};

ImageDecoder::Pixels DecodeJpeg(std::string_view bytes) {
    const std::unique_ptr<void, JpegHandleDeleter> handle(tjInitDecompress());
    if (handle == nullptr) {
        // With no handle to ask, the library's general error text is used.
        return Failure(std::string(tjGetErrorStr2(nullptr)) + ".");
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The length limit in DecodePixels keeps this conversion lossless even where unsigned long has
    // 32 bits.
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) != 0) {
        return Failure(std::string(tjGetErrorStr2(handle.get())) + ".");
    }
    ImageDecoder::Pixels decoded;
    if (TooLarge(width, height, decoded)) {
        return decoded;
    }
    decoded.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Damaged data is a failure, not a picture with grey where the damage was.
    if (tjDecompress2(handle.get(), data, size, decoded.rgba.data(), width, 0, height, TJPF_RGBA,
                      TJFLAG_STOPONWARNING) != 0) {
        // A fresh failure is returned, so partly decoded pixels never reach the caller.
        return Failure(std::string(tjGetErrorStr2(handle.get())) + ".");
    }
    decoded.width = width;
    decoded.height = height;
    return decoded;
}

} // namespace

ImageDecoder::Pixels ImageDecoder::DecodePixels(std::string_view bytes) {
    // Checked before either decoder runs; the upper limit also keeps the chunk arithmetic in
    // PngChunksFit from overflowing 32 bits.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Pixels refused;
        refused.error = "Image data is empty or too large.";
        return refused;
    }
    if (bytes.starts_with(kPngSignature)) {
        return DecodePng(bytes);
    }
    if (bytes.starts_with(kJpegSignature)) {
        return DecodeJpeg(bytes);
    }
    return Failure("neither a PNG nor a JPEG file.");
}

ImageDecoder::Outcome ImageDecoder::ToTexture(Pixels decoded, std::string name) {
    // A non-empty error is the only mark of failure, so each failing path has to set one.
    if (!decoded.error.empty()) {
        return {nullptr, std::move(decoded.error)};
    }
    return {std::make_shared<Texture2D>(std::move(name), decoded.width, decoded.height, std::move(decoded.rgba)), {}};
}

ImageDecoder::Outcome ImageDecoder::Decode(std::string_view bytes, std::string name) {
    return ToTexture(DecodePixels(bytes), std::move(name));
}

} // namespace Engine
