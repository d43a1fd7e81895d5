/*
 * Converts between address text and bytes in network order with inet_pton and inet_ntop, trying
 * IPv4 before IPv6. An IPv4 address fills the first four bytes and leaves the rest zero, so
 * equality can compare the whole array.
 */
#include "engine/net/IPAddress.h"

#include "engine/base/Exception.h"

#include <arpa/inet.h>

namespace Engine {

IPAddress IPAddress::Parse(std::string_view text) {
    const std::string host(text);
    std::array<std::uint8_t, 16> bytes{};
    if (host.find('\0') == std::string::npos) {
        if (inet_pton(AF_INET, host.c_str(), bytes.data()) == 1) {
            return IPAddress(AddressFamily::InterNetwork, bytes);
        }
        if (inet_pton(AF_INET6, host.c_str(), bytes.data()) == 1) {
            return IPAddress(AddressFamily::InterNetworkV6, bytes);
        }
    }
    throw FormatException("An invalid IP address was specified.");
}

std::span<const std::uint8_t> IPAddress::GetAddressBytes() const noexcept {
    return std::span(m_Bytes).first(m_Family == AddressFamily::InterNetwork ? 4 : 16);
}

std::string IPAddress::ToString() const {
    char text[INET6_ADDRSTRLEN] = {};
    const int family = m_Family == AddressFamily::InterNetwork ? AF_INET : AF_INET6;
    inet_ntop(family, m_Bytes.data(), text, sizeof(text));
    return text;
}

} // namespace Engine
