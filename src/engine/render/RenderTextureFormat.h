/*
 * Names the render texture formats and turns each into text through EnumNames.
 */
#pragma once

#include "engine/base/ToText.h"

namespace Engine {

// Pixel formats of render textures, by the platform's numbers.
enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, RGB565 = 4, ARGBFloat = 11 };

template <>
struct EnumNames<RenderTextureFormat> {
    static std::string_view Name(RenderTextureFormat format) {
        switch (format) {
        case RenderTextureFormat::ARGB32:
            return "ARGB32";
        case RenderTextureFormat::Depth:
            return "Depth";
        case RenderTextureFormat::ARGBHalf:
            return "ARGBHalf";
        case RenderTextureFormat::RGB565:
            return "RGB565";
        case RenderTextureFormat::ARGBFloat:
            return "ARGBFloat";
        }
        // Reached by a value that is no enumerator, such as 3; without a default case, compilers
        // can warn about an enumerator left out above.
        return "";
    }
};

} // namespace Engine
