#pragma once

#include "engine/base/ToText.h"

namespace Engine {

// How baked light maps hold light: colour alone, or colour with the direction it came from.
enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

template <>
struct EnumNames<LightmapsMode> {
    static std::string_view Name(LightmapsMode value) {
        switch (value) {
        case LightmapsMode::NonDirectional:
            return "NonDirectional";
        case LightmapsMode::CombinedDirectional:
            return "CombinedDirectional";
        }
        return "";
    }
};

} // namespace Engine
