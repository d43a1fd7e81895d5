#pragma once

#include <cstdint>

namespace Corvane::Utils::Network {

// Where a request stands.
enum class SocketMsgRequireState : std::int32_t {
    IDLE = 0,             // new record
    REQUIRE = 1,          // sent, waiting for its reply
    RESPONSE_SUCCESS = 2, // a message with its sequence id arrived
    RESPONSE_FAILED = 3,  // timed out, or the connection closed while it waited
};

} // namespace Corvane::Utils::Network
