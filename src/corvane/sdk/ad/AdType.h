#pragma once

#include "engine/base/ToText.h"

#include <cstdint>

namespace SDK::Ad {

// The kind of an ad. Listeners registered under NONE hear events of every kind.
enum class AdType : std::int32_t { NONE = 0, REWARD = 1, INTER = 2, BANNER = 3, NATIVE = 4 };

} // namespace SDK::Ad

template <>
struct Engine::EnumNames<SDK::Ad::AdType> {
    static std::string_view Name(SDK::Ad::AdType type) {
        using SDK::Ad::AdType;
        switch (type) {
        case AdType::NONE:
            return "NONE";
        case AdType::REWARD:
            return "REWARD";
        case AdType::INTER:
            return "INTER";
        case AdType::BANNER:
            return "BANNER";
        case AdType::NATIVE:
            return "NATIVE";
        }
        return "";
    }
};
