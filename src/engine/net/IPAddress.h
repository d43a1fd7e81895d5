#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

enum class AddressFamily { InterNetwork = 2, InterNetworkV6 = 23 };

// A literal IPv4 or IPv6 address. Parsing never looks a name up.
class IPAddress {
public:
    // Dotted-quad IPv4 (all four parts) or IPv6 text; anything else raises FormatException.
    static IPAddress Parse(std::string_view text);

    AddressFamily Family() const noexcept { return m_Family; }
    // 4 bytes for IPv4, 16 for IPv6, in network order.
    std::span<const std::uint8_t> GetAddressBytes() const noexcept;
    std::string ToString() const;

    friend bool operator==(const IPAddress&, const IPAddress&) = default;

private:
    IPAddress(AddressFamily family, const std::array<std::uint8_t, 16>& bytes) : m_Family(family), m_Bytes(bytes) {}

    AddressFamily m_Family;
    std::array<std::uint8_t, 16> m_Bytes;
};

} // namespace Engine
