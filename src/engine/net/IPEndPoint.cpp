/*
 * Pairs an address with a port, checked once at construction, and formats the two as text.
 */
#include "engine/net/IPEndPoint.h"

#include "engine/base/Exception.h"

namespace Engine {

IPEndPoint::IPEndPoint(IPAddress address, int port) : m_Address(std::move(address)), m_Port(port) {
    if (port < MinPort || port > MaxPort) {
        throw ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. (Parameter 'port')");
    }
}

std::string IPEndPoint::ToString() const {
    const std::string address = m_Address.ToString();
    const std::string port = std::to_string(m_Port);
    // IPv6 text has colons of its own, so the brackets mark where the address ends.
    if (m_Address.Family() == AddressFamily::InterNetworkV6) {
        return "[" + address + "]:" + port;
    }
    return address + ":" + port;
}

} // namespace Engine
