#pragma once

#include "engine/base/ToText.h"

namespace Engine {

// How a sound source's volume falls off with distance.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

template <>
struct EnumNames<AudioRolloffMode> {
    static std::string_view Name(AudioRolloffMode mode) {
        switch (mode) {
        case AudioRolloffMode::Logarithmic:
            return "Logarithmic";
        case AudioRolloffMode::Linear:
            return "Linear";
        case AudioRolloffMode::Custom:
            return "Custom";
        }
        return "";
    }
};

} // namespace Engine
