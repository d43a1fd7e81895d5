#pragma once

#include <cstdint>

namespace Corvane::Utils::Network {

class SocketConstant {
public:
    // Milliseconds the send worker pauses after each pass.
    static constexpr int INTERVAL_SEND = 200;
    // Milliseconds the receive worker pauses after each pass.
    static constexpr int INTERVAL_RECEIVE = 1000;
    // Milliseconds between two reply time-out checks.
    static constexpr int INTERVAL_MAIN_UPDATE = 500;
    // Offered to the game logic; the client does not use it.
    static constexpr int RECEIVE_LENGTH = 1024;
    // Milliseconds a request waits for its reply.
    static constexpr int TCP_TIME_OUT = 5000;
    // Length of the check trailer after each received packet.
    static constexpr int CRC_SIZE = 2;
    static constexpr int PACKET_LENGTH_SIZE = 4;
    static constexpr int PACKET_HEAD_SIZE = 7;
    // Largest accepted size of a received packet: length field + what it counts.
    static constexpr std::int64_t PACKET_MAX_SIZE = 1048560;

    // Switches for the game logic; the client reads none of them.
    static constexpr bool SOCKET_LOG_ENABLE = false;
    static constexpr bool SKIP_HEART = true;
    static constexpr bool SKIP_LEAGUE = false;
    static constexpr bool SKIP_ADDRESS_GET = false;
    static constexpr bool SKIP_MAP_LOAD = false;
    static constexpr bool SKIP_RANK_INFO = false;
    static constexpr bool SKIP_SOCKET_TIME_OUT = false;
};

} // namespace Corvane::Utils::Network
