#pragma once

#include "corvane/utils/network/socket/ProtoBufUtil.h"

#include <cstdint>
#include <vector>

namespace Corvane::Utils::Network {

// Base of a request model T (T derives from SocketBaseReq<T> and lists its ProtoFields).
template <class T>
class SocketBaseReq {
public:
    SocketBaseReq() = default;

    // The model's body bytes.
    std::vector<std::uint8_t> ToByteArray() const { return ProtoBufUtil::Serialize<T>(static_cast<const T&>(*this)); }
};

} // namespace Corvane::Utils::Network
