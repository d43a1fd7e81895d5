#pragma once

#include "engine/hotupdate/AssemblyEntry.h"
#include "engine/hotupdate/LoadImageErrorCode.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::HotUpdate {

// The metadata image of an ahead-of-time compiled assembly. Generic code is compiled into every library,
// so an image carries nothing to run: it only names its assembly and the ABI it was written for.
//
// Layout, integers little-endian: the magic "CVMD", the ABI version (4 bytes), the length of the
// assembly name (2 bytes), then the name in UTF-8. Nothing may follow.
struct MetadataImage {
    std::string assemblyName;
    std::uint32_t abiVersion = 0;

    // Raises ArgumentException for an empty name or one longer than 65535 bytes, which no image can hold.
    static std::vector<std::uint8_t> Write(std::string_view assemblyName, std::uint32_t abiVersion = kAbiVersion);
    // Fills image and answers OK, or answers why the bytes are no image of this ABI and leaves image alone.
    static LoadImageErrorCode Read(std::span<const std::uint8_t> bytes, MetadataImage& image);
};

} // namespace Engine::HotUpdate
