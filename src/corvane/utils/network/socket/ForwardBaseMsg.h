#pragma once

#include "corvane/utils/network/socket/SocketBaseReq.h"

#include <tuple>

namespace Corvane::Utils::Network {

// A request without fields: its body is empty.
class ForwardBaseMsg : public SocketBaseReq<ForwardBaseMsg> {
public:
    static std::tuple<> ProtoFields() { return {}; }
};

} // namespace Corvane::Utils::Network
