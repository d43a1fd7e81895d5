#pragma once

#include "corvane/utils/network/tcp/SocketClientBase.h"
#include "engine/net/IPEndPoint.h"
#include "engine/net/TcpSocket.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Corvane::Utils::Network {

// Moves bytes over one IPv4 TCP connection. DoSend queues bytes in the send buffer, and the send
// worker hands them to the socket one piece at a time, never more than one chunk and never across a
// chunk boundary, with one send in flight. The receive worker keeps one receive in flight straight
// into the receive buffer's last chunk. Completions come back on the socket's I/O thread and are
// posted to the main thread, where the buffers are brought up to date and the events are raised.
//
// A worker idles for its interval between passes, and new work wakes it at once: a queued send, a
// send that left bytes behind, a receive that brought data, a close. Errors never close the
// connection; that is the owner's decision.
//
// Main thread: construction, DoConnect, DoSend, DoClose, DoRead, Dispose and destruction.
class TClient : public SocketClientBase {
public:
    // A malformed address raises as NetworkUtil::ToIPEndPoint does.
    TClient(std::int64_t id, std::string url);
    TClient(std::int64_t id, std::string_view host, std::string_view port);
    // Ends the connection without raising events; Dispose is the way to close with onClose.
    ~TClient() override;

    // Opens a socket and starts connecting; onConnected follows, or onError with the platform's
    // error. Ignored while a connection is being made or is up. No IPv4 end point reports -21,
    // a socket that cannot be had -22.
    void DoConnect() override;
    // Queues all of bytes while connected; drops them silently otherwise.
    void DoSend(std::span<const std::uint8_t> bytes) override;
    // A copy of the first bytes of the chunk last offered to a receive, as many as were offered.
    std::vector<std::uint8_t> DoRead() override;
    // Shuts the connection down, ends both workers and raises onClose. Not connected: abandons a
    // connection being made, without events, or does nothing. A shutdown the platform refuses is
    // written to standard output and raised after onClose; "not connected" (the peer reset the
    // connection) is no failure.
    void DoClose() override;

    // Idle times of the workers; the defaults are SocketConstant's intervals.
    void SetIntervalsForTests(std::chrono::milliseconds send, std::chrono::milliseconds receive);

private:
    enum class Operation { Connect, Receive, Send };

    // The memory offered to the receive in flight, for DoRead.
    struct ReceiveOffer {
        std::span<std::uint8_t> chunk;
        std::size_t count = 0;
    };

    // On the I/O thread: the one completion handler of the three operations.
    void OnCompleted(Operation operation, std::uint64_t generation, Engine::SocketResult result);
    // From any thread.
    template <class Work>
    void PostToMainThread(Work work);

    void ProcessConnect(std::uint64_t generation, const Engine::SocketResult& result);
    void ProcessSend(std::uint64_t generation, const Engine::SocketResult& result);
    void ProcessReceive(std::uint64_t generation, const Engine::SocketResult& result);
    void WakeReceiveWorker();

    void SendWorker(std::uint64_t generation);
    void ReceiveWorker(std::uint64_t generation);
    // Between two passes: until signalled, the interval has passed or the connection has ended.
    void Idle(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, bool& signalled,
              std::chrono::milliseconds interval, std::uint64_t generation);
    void SendPass(std::uint64_t generation);
    void ReceivePass(std::uint64_t generation);
    void ReportWorkerFailure(std::uint64_t generation, const std::exception_ptr& failure);

    // This generation's socket is still the current one. Workers ask under the lock; the main
    // thread, which alone replaces the socket, may ask without it.
    bool IsCurrent(std::uint64_t generation) const;
    void StartWorkers(std::uint64_t generation);
    // Takes the socket away and clears the flags; the workers notice and end.
    std::unique_ptr<Engine::TcpSocket> DetachSocket();
    void JoinWorkers();
    // Closes the socket in whatever state it is and ends the workers, without events.
    void Abandon();

    // On the main thread: standard output, then onError.
    void Report(int code, const std::string& message);

    std::thread threadSend;
    std::thread threadReceive;
    std::unique_ptr<Engine::TcpSocket> socket;
    const Engine::IPEndPoint ipEndPoint;
    ReceiveOffer receiveArgs;

    // Each connection's number: completions and reports of an earlier one are dropped.
    std::uint64_t m_Generation = 0;
    std::condition_variable m_SendWake;
    std::condition_variable m_ReceiveWake;
    bool m_SendSignalled = false;
    bool m_ReceiveSignalled = false;
    std::chrono::milliseconds m_SendInterval;
    std::chrono::milliseconds m_ReceiveInterval;
};

} // namespace Corvane::Utils::Network
