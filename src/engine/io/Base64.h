#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Standard Base64 (RFC 4648 alphabet with "+" and "/", "=" padding, no line breaks).
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Raises FormatException for a character outside the alphabet, a length that is not a multiple of
    // four, or padding anywhere but at the end. White space is not skipped.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

} // namespace Engine
