/*
 * Maps each image-load code to the spelling of its enumerator, as a view of a string literal that
 * stays valid for the whole run.
 */
#include "engine/hotupdate/LoadImageErrorCode.h"

namespace Engine {

std::string_view EnumNames<HotUpdate::LoadImageErrorCode>::Name(HotUpdate::LoadImageErrorCode value) {
    using HotUpdate::LoadImageErrorCode;
    switch (value) {
    case LoadImageErrorCode::OK:
        return "OK";
    case LoadImageErrorCode::BAD_IMAGE_FORMAT:
        return "BAD_IMAGE_FORMAT";
    case LoadImageErrorCode::TRUNCATED_IMAGE:
        return "TRUNCATED_IMAGE";
    case LoadImageErrorCode::UNSUPPORTED_ABI_VERSION:
        return "UNSUPPORTED_ABI_VERSION";
    case LoadImageErrorCode::UNSUPPORTED_MODE:
        return "UNSUPPORTED_MODE";
    case LoadImageErrorCode::ASSEMBLY_ALREADY_LOADED:
        return "ASSEMBLY_ALREADY_LOADED";
    }
    // Reached only by a value outside the listed enumerators, such as one made by a cast.
    return "";
}

} // namespace Engine
