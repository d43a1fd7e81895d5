// Arbitrary bytes, cut into arbitrary pieces, arrive at a SocketClient through a transport that
// only holds a receive buffer: the client's byte handler parses them, checks each message's
// trailer, matches replies to four waiting requests and raises its events. A listener may close or
// destroy the client at a chosen event.
//
// Input: [action][at][n][n piece sizes][stream]. action % 3: 0 nothing, 1 the listener closes the
// client at event number `at`, 2 it destroys the client there. Piece i of the stream is
// sizes[i % n] + 1 bytes long; with n = 0 the stream arrives in one piece.
//
// Checked: only the parse (-24), trailer (-26) and handling (102010) errors are raised; nothing is
// raised after a close or once the client is destroyed; a request is answered exactly when a
// message with its sequence id was raised; the receive buffer never holds more than the packet still
// arriving; without an action the events are the same however the stream is cut, up to the number
// of arrivals that meet a failed parser.

#include "corvane/utils/network/socket/ForwardBaseMsg.h"
#include "corvane/utils/network/socket/SocketClient.h"
#include "corvane/utils/network/socket/SocketConstant.h"
#include "corvane/utils/network/socket/SocketErrorConstant.h"
#include "engine/base/StandardOutput.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Corvane::Utils::Network;

constexpr int kWaiting = 4;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A connection without a socket: what Deliver is given lands in the receive buffer, as a receive
// would put it there.
class HeldTransport final : public SocketClientBase {
public:
    HeldTransport() : SocketClientBase(1, "127.0.0.1:9000") { SetIsConnected(true); }

    void DoConnect() override {}
    void DoClose() override {
        if (isConnected()) {
            SetIsConnected(false);
            onClose.Invoke();
        }
    }
    void DoSend(std::span<const std::uint8_t>) override {}
    std::vector<std::uint8_t> DoRead() override { return {}; }

    void Deliver(std::span<const std::uint8_t> bytes) {
        {
            std::lock_guard lock(ConnectionLock());
            receiveBuffer.Write(bytes, 0, static_cast<int>(bytes.size()));
        }
        onMessage.Invoke();
    }

    std::int64_t Held() const {
        std::lock_guard lock(ConnectionLock());
        return receiveBuffer.Length();
    }
};

enum class Action { None = 0, Close = 1, Destroy = 2 };

struct Run {
    std::unique_ptr<SocketClient> client;
    HeldTransport* transport = nullptr;
    std::vector<std::shared_ptr<SocketMsgSendData>> records;
    std::vector<int> answered;
    // Every event but onMessage, whose count follows the cut; repeated handling errors count once.
    std::vector<std::string> trace;
    int events = 0;
    bool ended = false;
    int eventsAfterEnd = 0;

    Run(Action action, int at) {
        auto held = std::make_unique<HeldTransport>();
        transport = held.get();
        client = std::make_unique<SocketClient>(1, "127.0.0.1:9000", std::move(held));
        for (int i = 0; i < kWaiting; ++i) {
            records.push_back(client->DoSend<ForwardBaseMsg>(TyvoSocketModule::COMMON, 1));
        }
        const auto onEvent = [this, action, at] {
            eventsAfterEnd += ended ? 1 : 0;
            if (++events != at || action == Action::None) {
                return;
            }
            // The close raises onClose, which still counts as raised before the end.
            if (action == Action::Close) {
                client->DoClose();
            } else {
                client.reset();
            }
            ended = true;
        };
        client->onMessage += [onEvent] {
            onEvent();
        };
        client->onPacketParse += [this, onEvent](const SocketBaseMsg& msg) {
            trace.push_back("parse " + std::to_string(msg.ToByteArray().size()) + " " + std::to_string(msg.seq()));
            const int seq = msg.seq();
            if (seq >= 1 && seq <= kWaiting && std::find(answered.begin(), answered.end(), seq) == answered.end()) {
                // The record is answered before the message is raised.
                Require(records[static_cast<std::size_t>(seq - 1)]->state == SocketMsgRequireState::RESPONSE_SUCCESS);
                answered.push_back(seq);
            }
            onEvent();
        };
        client->onError += [this, onEvent](int code, const std::string&) {
            Require(code == SocketErrorConstant::CODE_MESSAGE_PARSE_FAILED ||
                    code == SocketErrorConstant::ERR_CRC_INVALID || code == SocketErrorConstant::ERR_SocketError);
            const std::string entry = "error " + std::to_string(code);
            if (code != SocketErrorConstant::ERR_SocketError || trace.empty() || trace.back() != entry) {
                trace.push_back(entry);
            }
            onEvent();
        };
        client->onClose += [onEvent] {
            onEvent();
        };
    }

    void Deliver(std::span<const std::uint8_t> piece) {
        if (!client || !client->isConnected()) {
            return;
        }
        transport->Deliver(piece);
        if (client && client->isConnected()) {
            // What is left is at most the packet still arriving.
            Require(transport->Held() <= SocketConstant::PACKET_MAX_SIZE + SocketConstant::CRC_SIZE);
        }
    }

    void Check() const {
        Require(eventsAfterEnd == 0);
        if (!client) {
            return;
        }
        for (int seq = 1; seq <= kWaiting; ++seq) {
            const auto state = records[static_cast<std::size_t>(seq - 1)]->state;
            const bool wasAnswered = std::find(answered.begin(), answered.end(), seq) != answered.end();
            if (wasAnswered) {
                Require(state == SocketMsgRequireState::RESPONSE_SUCCESS);
            } else {
                Require(state == (client->isConnected() ? SocketMsgRequireState::REQUIRE
                                                        : SocketMsgRequireState::RESPONSE_FAILED));
            }
        }
    }
};

std::vector<std::string> Feed(std::span<const std::uint8_t> stream, std::span<const std::uint8_t> sizes, Action action,
                              int at) {
    Run run(action, at);
    std::size_t fed = 0;
    for (std::size_t piece = 0; fed < stream.size(); ++piece) {
        const std::size_t size = sizes.empty() ? stream.size() : sizes[piece % sizes.size()] + 1u;
        const std::size_t count = std::min(size, stream.size() - fed);
        run.Deliver(stream.subspan(fed, count));
        fed += count;
    }
    run.Check();
    return run.trace;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Parse failures are written to standard output; thousands of runs a second would drown the log.
    Engine::StandardOutput::SetWriter([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::span<const std::uint8_t> input(data, size);
    const auto action = static_cast<Action>(input[0] % 3);
    const int at = input[1];
    const std::size_t splitCount = std::min<std::size_t>(input[2], size - 3);
    const auto sizes = input.subspan(3, splitCount);
    const auto stream = input.subspan(3 + splitCount);
    const auto trace = Feed(stream, sizes, action, at);
    if (action == Action::None) {
        Require(trace == Feed(stream, {}, Action::None, 0));
    }
    return 0;
}
