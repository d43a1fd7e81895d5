#pragma once

#include "corvane/utils/network/tcp/ISocketClient.h"
#include "corvane/utils/network/utils/CircularBuffer.h"
#include "engine/base/Event.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvane::Utils::Network {

// The shared base of socket clients: the client's id and server address, its four events, the send
// and receive buffers and the connected, sending and receiving flags. The events are raised on the
// main thread only. The connection lock guards the two buffers and whatever a subclass keeps of the
// connection; the flags may be read from any thread.
class SocketClientBase : public ISocketClient {
public:
    // address = url ("127.0.0.1:9000").
    SocketClientBase(std::int64_t id, std::string url);
    // address = host + ":" + port.
    SocketClientBase(std::int64_t id, std::string_view host, std::string_view port);
    ~SocketClientBase() override = default;
    SocketClientBase(const SocketClientBase&) = delete;
    SocketClientBase& operator=(const SocketClientBase&) = delete;

    // Not interpreted by the client.
    const std::int64_t id;

    Engine::Event<> onConnected;
    Engine::Event<> onClose;
    // Bytes were added to the receive buffer.
    Engine::Event<> onMessage;
    // An error code of SocketErrorConstant, a platform socket error number, or a failure's result code.
    Engine::Event<int, const std::string&> onError;

    // Bytes received and not yet parsed. Read it under ConnectionLock().
    CircularBuffer receiveBuffer;

    virtual bool isConnected() const { return m_IsConnected; }
    virtual bool isSending() const { return m_IsSending; }
    virtual bool isReceiving() const { return m_IsReceiving; }

    // Takes bytes straight out of the last chunk a receive was offered.
    virtual std::vector<std::uint8_t> DoRead() = 0;

    // Milliseconds; the connect time-out is offered to subclasses and applied by none.
    virtual int GetConnectTimeOut() const { return 3000; }
    virtual int GetSendTimeOut() const { return 3000; }
    virtual int GetReceiveTimeOut() const { return 3000; }

    // Closes the client and then runs OnDispose, which happens even when closing fails; the close
    // failure then reaches the caller. A disposed client is not used again.
    virtual void Dispose();

    // Held by the owner of a connection's receive buffer while parsing it.
    std::mutex& ConnectionLock() const noexcept { return m_ConnectionLock; }

protected:
    const std::string& address() const noexcept { return m_Address; }

    // Expires when the client is destroyed. Taken before raising an event, and asked before the
    // client touches itself again.
    std::weak_ptr<const char> Lifetime() const noexcept { return m_Alive; }

    // Raises one of the client's events; a listener that destroys the client ends the raise, so
    // the listeners after it never run against a freed client.
    template <class... Args, class... Given>
    void Raise(const Engine::Event<Args...>& event, const Given&... args) const {
        event.InvokeWhile([alive = Lifetime()] { return !alive.expired(); }, args...);
    }

    virtual void SetIsConnected(bool value) { m_IsConnected = value; }
    virtual void SetIsSending(bool value) { m_IsSending = value; }
    virtual void SetIsReceiving(bool value) { m_IsReceiving = value; }

    // Drops every listener of the four events.
    virtual void OnDispose();

    // Bytes waiting to be sent; guarded by ConnectionLock().
    CircularBuffer sendBuffer;

private:
    const std::string m_Address;
    std::atomic<bool> m_IsConnected = false;
    std::atomic<bool> m_IsSending = false;
    std::atomic<bool> m_IsReceiving = false;
    mutable std::mutex m_ConnectionLock;
    std::shared_ptr<const char> m_Alive = std::make_shared<const char>();
};

} // namespace Corvane::Utils::Network
