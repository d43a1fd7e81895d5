#pragma once

#include "engine/net/IPAddress.h"

#include <string>

namespace Engine {

// An address and a port from 0 to 65535.
class IPEndPoint {
public:
    static constexpr int MinPort = 0;
    static constexpr int MaxPort = 65535;

    // A port outside MinPort..MaxPort raises ArgumentOutOfRangeException.
    IPEndPoint(IPAddress address, int port);

    const IPAddress& Address() const noexcept { return m_Address; }
    int Port() const noexcept { return m_Port; }
    // "127.0.0.1:9000", or "[::1]:9000" for IPv6.
    std::string ToString() const;

    friend bool operator==(const IPEndPoint&, const IPEndPoint&) = default;

private:
    IPAddress m_Address;
    int m_Port;
};

} // namespace Engine
