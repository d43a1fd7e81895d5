#pragma once

#include "engine/base/ToText.h"

namespace Engine {

// How fog thickens with distance.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

template <>
struct EnumNames<FogMode> {
    static std::string_view Name(FogMode value) {
        switch (value) {
        case FogMode::Linear:
            return "Linear";
        case FogMode::Exponential:
            return "Exponential";
        case FogMode::ExponentialSquared:
            return "ExponentialSquared";
        }
        return "";
    }
};

} // namespace Engine
