#pragma once

#include <cstdint>

namespace Corvane::Utils::Network {

// How a field's value is laid out on the wire of the body codec.
enum class ProtoWireType : std::uint8_t {
    Varint = 0,
    Fixed64 = 1,
    LengthDelimited = 2,
    StartGroup = 3,
    EndGroup = 4,
    Fixed32 = 5,
};

} // namespace Corvane::Utils::Network
