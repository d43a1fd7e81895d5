/*
 * A single-value enumeration and the lookup that gives its text; a number other than 0 gives an
 * empty text.
 */
#pragma once

#include "engine/base/ToText.h"

#include <cstdint>

namespace Corvane {

enum class EnvironmentType : std::int32_t { NORMAL = 0 };

} // namespace Corvane

template <>
struct Engine::EnumNames<Corvane::EnvironmentType> {
    static std::string_view Name(Corvane::EnvironmentType type) {
        return type == Corvane::EnvironmentType::NORMAL ? "NORMAL" : "";
    }
};
