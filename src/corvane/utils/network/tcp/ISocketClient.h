#pragma once

#include <cstdint>
#include <span>

namespace Corvane::Utils::Network {

// A client of one socket connection.
class ISocketClient {
public:
    virtual ~ISocketClient() = default;

    virtual void DoConnect() = 0;
    virtual void DoClose() = 0;
    virtual void DoSend(std::span<const std::uint8_t> bytes) = 0;
};

} // namespace Corvane::Utils::Network
