#pragma once

#include "engine/base/ToText.h"

#include <cstdint>

namespace SDK::Login {

// A login provider. A number read from the native side that names none is kept as it is.
enum class YLoginTypeEnum : std::int32_t { DEFAULT = 0, FACEBOOK = 1, GOOGLE = 2, TWITTER = 3 };

} // namespace SDK::Login

template <>
struct Engine::EnumNames<SDK::Login::YLoginTypeEnum> {
    static std::string_view Name(SDK::Login::YLoginTypeEnum value) {
        switch (value) {
        case SDK::Login::YLoginTypeEnum::DEFAULT:
            return "DEFAULT";
        case SDK::Login::YLoginTypeEnum::FACEBOOK:
            return "FACEBOOK";
        case SDK::Login::YLoginTypeEnum::GOOGLE:
            return "GOOGLE";
        case SDK::Login::YLoginTypeEnum::TWITTER:
            return "TWITTER";
        }
        return "";
    }
};
