#pragma once

#include "corvane/utils/network/socket/SocketBaseMsg.h"
#include "corvane/utils/network/socket/SocketBaseReq.h"
#include "corvane/utils/network/socket/SocketMsgSendData.h"
#include "corvane/utils/network/socket/SocketPacketParser.h"
#include "corvane/utils/network/socket/TyvoSocketModule.h"
#include "corvane/utils/network/tcp/SocketClientBase.h"
#include "engine/net/ProtocolType.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Utils::Network {

// What the game logic talks to a game server with, over one TCP transport. It numbers requests,
// keeps each one waiting for the message with its sequence id, cuts the received stream into
// messages, and raises every accepted message on onPacketParse, replies and server pushes alike.
// While connected, a check every INTERVAL_MAIN_UPDATE ms of game time fails the first request that
// has waited TCP_TIME_OUT ms or more with -25. The transport's events are raised again on the client.
// Main thread only. A listener may close, dispose or destroy the client: the client raises nothing
// after its onClose, and once destroyed it is not touched again.
class SocketClient final : public SocketClientBase {
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;

    // Only TCP: any other type raises NotSupportedException "不支持的协议类型：{type}". A malformed
    // address raises as NetworkUtil::ToIPEndPoint does.
    SocketClient(std::int64_t id, std::string url, Engine::ProtocolType type);
    SocketClient(std::int64_t id, std::string_view host, std::string_view port, Engine::ProtocolType type);
    // Over a transport of the caller's, whose receive buffer and events stand for the connection:
    // for bytes that come from elsewhere than a socket.
    SocketClient(std::int64_t id, std::string url, std::unique_ptr<SocketClientBase> transport);
    ~SocketClient() override;

    // Every message received and accepted.
    Engine::Event<const SocketBaseMsg&> onPacketParse;

    // The transport's flags.
    bool isConnected() const override;
    bool isSending() const override;
    bool isReceiving() const override;

    // Connects the transport unless it is connected.
    void DoConnect() override;
    // Sends a request with the next sequence id and obj's body (none without obj).
    template <class T>
    requires std::derived_from<T, SocketBaseReq<T>> std::shared_ptr<SocketMsgSendData>
    DoSend(TyvoSocketModule module, int cmd, const T* obj = nullptr) {
        const int seq = NextSeqId();
        std::vector<std::uint8_t> body = obj != nullptr ? obj->ToByteArray() : std::vector<std::uint8_t>();
        return DoSend(SocketBaseMsg(module, cmd, kReqState, seq, std::move(body)));
    }
    // Records req as waiting and hands its packet to the transport, which drops it while not
    // connected (the record then waits until it times out). A sequence id that is still waiting
    // raises ArgumentException, and nothing is sent.
    std::shared_ptr<SocketMsgSendData> DoSend(const SocketBaseMsg& req);
    // Raw bytes, neither numbered nor recorded.
    void DoSend(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> DoRead() override;
    void DoClose() override;
    // Disposes the transport (closing it), then drops the listeners of the client's own events.
    void Dispose() override;

    // Unix time in milliseconds of the last request sent.
    std::int64_t LastSendTimeMs() const noexcept { return m_LastSendTimeMs; }

    void SetSeqIdForTests(int seqId) { m_SeqId = seqId; }
    // The clock that request ages are measured on; steady_clock by default.
    void SetClockForTests(Clock clock) { m_Clock = std::move(clock); }

private:
    static constexpr std::uint8_t kReqState = 1;

    // One pass over the bytes received. A listener may close or destroy the client while it runs,
    // and then the pass ends.
    struct Pass {
        const SocketClient* client;
        std::weak_ptr<const char> alive;
        std::uint64_t connection;

        bool GoesOn() const { return !alive.expired() && client->m_Connection == connection; }
    };

    void Setup();
    int NextSeqId();

    void OnConnected();
    void OnClose();
    void OnMessage();
    void OnError(int code, const std::string& msg);

    void BeginTimeOutCheck();
    void EndTimeOutCheck();
    void CheckTimeOut();
    // Answers false when the parser holds no further packet.
    bool ParseNext();
    // Answers whether the pass goes on.
    bool HandlePacket(const Pass& pass);
    std::shared_ptr<SocketMsgSendData> TakeWaiting(int seq);

    // Declared before the parser, which reads the transport's receive buffer.
    std::unique_ptr<SocketClientBase> m_Client;
    std::unique_ptr<SocketPacketParser> m_Parser;
    int m_UpdateTaskId = -1;
    std::int64_t m_LastSendTimeMs = 0;
    // The waiting requests in the order they were sent; each one's seq is its key.
    std::vector<std::shared_ptr<SocketMsgSendData>> m_NetMsgOutTimeCheckDict;
    int m_SeqId = 0;
    Clock m_Clock;
    // Counts the closes, so that a pass can tell that its connection has ended.
    std::uint64_t m_Connection = 0;
};

} // namespace Corvane::Utils::Network
