#pragma once

#include "engine/base/ToText.h"

#include <string_view>

namespace Engine {

// Transport protocols by their IP protocol numbers.
enum class ProtocolType { Tcp = 6, Udp = 17 };

template <>
struct EnumNames<ProtocolType> {
    static std::string_view Name(ProtocolType value) {
        switch (value) {
        case ProtocolType::Tcp:
            return "Tcp";
        case ProtocolType::Udp:
            return "Udp";
        }
        return {};
    }
};

} // namespace Engine
