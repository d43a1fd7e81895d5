#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Engine {

// A random identifier (version 4): 122 random bits.
class Guid {
public:
    static Guid NewGuid();

    // 32 lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
    std::string ToString() const;

    friend bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> m_Bytes{};
};

} // namespace Engine
