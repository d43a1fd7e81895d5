#include "engine/web/ImageDecoder.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The decoder copies zero bytes to a null buffer for an empty IDAT chunk; harmless in practice, but
// undefined, so its copies go through this instead.
void* CopyBytes(void* to, const void* from, std::size_t count) {
    return count == 0 ? to : std::memcpy(to, from, count);
}

} // namespace

// The decoder's functions stay private to this file, so another part of the engine may bring its
// own copy of the header without the two clashing.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define memcpy CopyBytes
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <stb/stb_image.h>
#pragma clang diagnostic pop
#undef memcpy

namespace Engine {
namespace {

constexpr int kChannels = 4;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Whether every chunk of a PNG file lies within its bytes. The decoder sizes its buffer for a
// chunk's data from the length the chunk declares, before it reads that data, so a few bytes that
// declare a huge chunk would otherwise cost gigabytes.
bool PngChunksFit(std::string_view bytes) {
    std::size_t at = kPngSignature.size();
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = ReadBigEndian32(bytes, at);
        if (length > bytes.size() - at - 12) {
            return false;
        }
        if (bytes.substr(at + 4, 4) == "IEND") {
            return true;
        }
        at += 12 + length;
    }
    return at == bytes.size();
}

struct PixelsDeleter {
    void operator()(stbi_uc* pixels) const noexcept { stbi_image_free(pixels); }
};

} // namespace

ImageDecoder::Pixels ImageDecoder::DecodePixels(std::string_view bytes) {
    Pixels decoded;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        decoded.error = "Image data is empty or too large.";
        return decoded;
    }
    if (bytes.starts_with(kPngSignature) && !PngChunksFit(bytes)) {
        decoded.error = "Image could not be decoded: a chunk runs past the end of the data.";
        return decoded;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        decoded.error = std::string("Image could not be decoded: ") + stbi_failure_reason();
        return decoded;
    }
    if (static_cast<long long>(width) * height > kMaxPixels) {
        decoded.error = "Image of " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels is larger than the decoder accepts.";
        return decoded;
    }
    std::unique_ptr<stbi_uc, PixelsDeleter> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, kChannels));
    if (!pixels) {
        decoded.error = std::string("Image could not be decoded: ") + stbi_failure_reason();
        return decoded;
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
    decoded.width = width;
    decoded.height = height;
    decoded.rgba.assign(pixels.get(), pixels.get() + size);
    return decoded;
}

ImageDecoder::Outcome ImageDecoder::ToTexture(Pixels decoded, std::string name) {
    if (!decoded.error.empty()) {
        return {nullptr, std::move(decoded.error)};
    }
    return {std::make_shared<Texture2D>(std::move(name), decoded.width, decoded.height, std::move(decoded.rgba)), {}};
}

ImageDecoder::Outcome ImageDecoder::Decode(std::string_view bytes, std::string name) {
    return ToTexture(DecodePixels(bytes), std::move(name));
}

} // namespace Engine
