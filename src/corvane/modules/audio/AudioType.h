#pragma once

#include "engine/base/ToText.h"

namespace Corvane {

// The audio categories; Max is their count and names none.
enum class AudioType { Music = 0, Sound = 1, UISound = 2, Max = 3 };

} // namespace Corvane

template <>
struct Engine::EnumNames<Corvane::AudioType> {
    static std::string_view Name(Corvane::AudioType type) {
        switch (type) {
        case Corvane::AudioType::Music:
            return "Music";
        case Corvane::AudioType::Sound:
            return "Sound";
        case Corvane::AudioType::UISound:
            return "UISound";
        case Corvane::AudioType::Max:
            return "Max";
        }
        return "";
    }
};
