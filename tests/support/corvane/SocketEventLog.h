/*
 * Counts a socket client's connect, close and message events and keeps the code and text of each
 * error, through handlers added to the client.
 */
#pragma once

#include "corvane/utils/network/tcp/SocketClientBase.h"

#include <string>
#include <utility>
#include <vector>

namespace Testing {

// What a socket client raised, in order.
struct SocketEventLog {
    using Error = std::pair<int, std::string>;

    int connected = 0;
    int closed = 0;
    int messages = 0;
    std::vector<Error> errors;

    // The handlers capture this, so the log must stay in place for as long as the client can raise
    // events.
    void Attach(Corvane::Utils::Network::SocketClientBase& client) {
        client.onConnected += [this] {
            ++connected;
        };
        client.onClose += [this] {
            ++closed;
        };
        client.onMessage += [this] {
            ++messages;
        };
        client.onError += [this](int code, const std::string& msg) {
            errors.emplace_back(code, msg);
        };
    }
};

} // namespace Testing
