/*
 * Builds and parses the small binary record that names an assembly and the ABI it was written for.
 * Write and Read share the magic and the little-endian layout, so a change to field order or width
 * has to be made in the offsets and in both methods. Read checks magic, sizes and ABI in turn and
 * touches the caller's image only after the last check passes.
 */
#include "engine/hotupdate/MetadataImage.h"

#include "engine/base/Exception.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Engine::HotUpdate {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'C', 'V', 'M', 'D'};
constexpr std::size_t kVersionOffset = 4;
constexpr std::size_t kNameLengthOffset = 8;
constexpr std::size_t kHeaderSize = 10;

// Goes from the highest offset down, so the last stored byte ends up most significant: 05 01 gives
// 0x01, then 0x0105, which is 261. The caller must first check that offset + count lies within
// bytes.
std::uint32_t ReadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value = (value << 8) | bytes[offset + i];
    }
    return value;
}

void WriteLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

bool StartsWithMagic(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kMagic.size() && std::equal(kMagic.begin(), kMagic.end(), bytes.begin());
}

} // namespace

std::vector<std::uint8_t> MetadataImage::Write(std::string_view assemblyName, std::uint32_t abiVersion) {
    if (assemblyName.empty() || assemblyName.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw ArgumentException("A metadata image needs an assembly name of 1 to 65535 bytes.");
    }
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    WriteLittleEndian(bytes, abiVersion, 4);
    WriteLittleEndian(bytes, static_cast<std::uint32_t>(assemblyName.size()), 2);
    bytes.insert(bytes.end(), assemblyName.begin(), assemblyName.end());
    return bytes;
}

LoadImageErrorCode MetadataImage::Read(std::span<const std::uint8_t> bytes, MetadataImage& image) {
    // Input too short for the magic also fails here, so 3 bytes answer BAD_IMAGE_FORMAT while a
    // bare 4-byte magic answers TRUNCATED_IMAGE.
    if (!StartsWithMagic(bytes)) {
        return LoadImageErrorCode::BAD_IMAGE_FORMAT;
    }
    if (bytes.size() < kHeaderSize) {
        return LoadImageErrorCode::TRUNCATED_IMAGE;
    }
    const std::size_t nameLength = ReadLittleEndian(bytes, kNameLengthOffset, 2);
    if (bytes.size() < kHeaderSize + nameLength) {
        return LoadImageErrorCode::TRUNCATED_IMAGE;
    }
    // A 4-byte name needs exactly 14 bytes in all: 13 were refused above as truncated, and 15 are
    // refused here.
    if (nameLength == 0 || bytes.size() > kHeaderSize + nameLength) {
        return LoadImageErrorCode::BAD_IMAGE_FORMAT;
    }
    const std::uint32_t abiVersion = ReadLittleEndian(bytes, kVersionOffset, 4);
    if (abiVersion != kAbiVersion) {
        return LoadImageErrorCode::UNSUPPORTED_ABI_VERSION;
    }
    const auto name = bytes.subspan(kHeaderSize);
    image.assemblyName.assign(name.begin(), name.end());
    image.abiVersion = abiVersion;
    return LoadImageErrorCode::OK;
}

} // namespace Engine::HotUpdate
