#pragma once

#include "engine/net/IPEndPoint.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace Engine {

// What one socket operation came to: the bytes it moved and the platform's error number, 0 when it
// succeeded. A receive that finds the peer's side closed succeeds with 0 bytes.
struct SocketResult {
    std::size_t bytesTransferred = 0;
    int error = 0;

    bool Succeeded() const noexcept { return error == 0; }
};

// An IPv4 TCP stream socket whose connect, send and receive complete asynchronously. The socket has
// its own I/O thread: every operation is carried out there and every completion runs there, never
// inside the call that started it, so the socket itself is only ever touched by one thread. A send
// to a peer that has gone away fails with EPIPE; it never raises SIGPIPE.
//
// ConnectAsync, SendAsync, ReceiveAsync and TrySend may be called from any thread until Close. The
// owner's thread alone calls the options, Invoke, Shutdown, Close and the destructor, never from a
// completion.
class TcpSocket {
public:
    using Completion = std::function<void(const SocketResult&)>;

    // Opens the socket and starts its I/O thread; SocketException when the platform refuses either.
    TcpSocket();
    // Closes, as Close.
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // A refused option raises SocketException.
    void SetSendTimeout(std::chrono::milliseconds timeout);
    void SetReceiveTimeout(std::chrono::milliseconds timeout);
    void SetNoDelay(bool noDelay);

    void ConnectAsync(const IPEndPoint& remote, Completion done);
    // The memory must stay valid, and a receive's memory unread, until done has run.
    void SendAsync(std::span<const std::uint8_t> bytes, Completion done);
    void ReceiveAsync(std::span<std::uint8_t> into, Completion done);
    // Sends what the socket takes at once, on the calling thread, sparing the hand-over to the I/O
    // thread: the result, or nothing when the socket would have to wait (SendAsync then). Never
    // while another send is in flight.
    std::optional<SocketResult> TrySend(std::span<const std::uint8_t> bytes);

    // Runs work on the I/O thread between two completions and waits for it, so that work may read
    // memory that a receive in flight writes to. Its exception reaches the caller. After Close the
    // work runs on the calling thread, since nothing else touches the socket any more.
    void Invoke(const std::function<void()>& work);

    // Both directions; the platform's refusal raises SocketException.
    void Shutdown();
    // Closes the socket, releasing its descriptor. Operations in flight complete with ECANCELED;
    // when Close returns, every completion has run and the I/O thread has ended. Later calls do nothing.
    void Close() noexcept;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace Engine
