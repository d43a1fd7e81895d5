#pragma once

#include <cstdint>

namespace Corvane::Utils::Network {

// Flags of a packet head's state byte.
enum class SocketMsgType : std::int32_t {
    CLIENT_REQUIRE = 1,
    SERVER_RESPONSE = 2,
    SERVER_REQUIRE = 4,
    CLIENT_RESPONSE = 8,
    ERROR = 16,
};

} // namespace Corvane::Utils::Network
