#pragma once

#include "engine/base/ToText.h"

namespace Engine {

// Where a scene's ambient light comes from.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

template <>
struct EnumNames<AmbientMode> {
    static std::string_view Name(AmbientMode value) {
        switch (value) {
        case AmbientMode::Skybox:
            return "Skybox";
        case AmbientMode::Trilight:
            return "Trilight";
        case AmbientMode::Flat:
            return "Flat";
        case AmbientMode::Custom:
            return "Custom";
        }
        return "";
    }
};

} // namespace Engine
