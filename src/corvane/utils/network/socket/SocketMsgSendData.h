#pragma once

#include "corvane/utils/network/socket/SocketBaseMsg.h"
#include "corvane/utils/network/socket/SocketMsgRequireState.h"

#include <cstdint>

namespace Corvane::Utils::Network {

// One request as SocketClient keeps it while it waits, shared with the caller, who may watch state.
class SocketMsgSendData {
public:
    SocketMsgSendData(int seq, std::int64_t time, std::int64_t sentAt, SocketBaseMsg req)
        : seq(seq), time(time), sentAt(sentAt), req(std::move(req)) {}

    const int seq;
    // Unix time in milliseconds when it was sent.
    const std::int64_t time;
    // Milliseconds of the client's monotonic clock when it was sent: its age counts from here, so
    // that setting the device's clock neither holds back nor hastens a time-out.
    const std::int64_t sentAt;
    const SocketBaseMsg req;
    SocketMsgRequireState state = SocketMsgRequireState::IDLE;
};

} // namespace Corvane::Utils::Network
