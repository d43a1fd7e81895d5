#pragma once

#include "engine/base/ToText.h"

#include <string_view>

namespace Engine::HotUpdate {

// The answer to a metadata registration. Callers only log the member's name, so the names are the contract.
enum class LoadImageErrorCode {
    OK = 0,
    BAD_IMAGE_FORMAT,        // no image at all: wrong magic, no assembly name, or bytes after the header
    TRUNCATED_IMAGE,         // shorter than its header says
    UNSUPPORTED_ABI_VERSION, // written for another runtime ABI
    UNSUPPORTED_MODE,        // a mode value that is no HomologousImageMode member
    ASSEMBLY_ALREADY_LOADED, // an image of that assembly is already recorded; the first one stays
};

} // namespace Engine::HotUpdate

namespace Engine {

template <>
struct EnumNames<HotUpdate::LoadImageErrorCode> {
    static std::string_view Name(HotUpdate::LoadImageErrorCode value);
};

} // namespace Engine
