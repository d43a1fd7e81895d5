/*
 * Drives one TCP connection across the main thread, two workers and the socket's I/O thread. A
 * successful connect starts the workers on the main thread; from then on a worker pass begins a
 * send or receive, its completion is posted back, and the main thread updates the buffer and wakes
 * the worker again. Buffers, flags, socket and generation change under the connection lock, while
 * listeners are called without it because they may call back into the client. Teardown has a fixed
 * order: detach the socket, close it, then join the workers.
 */
#include "corvane/utils/network/tcp/TClient.h"

#include "corvane/utils/network/socket/SocketConstant.h"
#include "corvane/utils/network/socket/SocketErrorConstant.h"
#include "corvane/utils/network/utils/NetworkUtil.h"
#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/base/Exception.h"
#include "engine/base/StandardOutput.h"
#include "engine/net/SocketException.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace Corvane::Utils::Network {
namespace {

// The result code of a failure that carries no number of its own (E_FAIL).
constexpr int kGeneralFailure = static_cast<int>(0x80004005u);

// Rethrows the stored failure just to pick a handler by type. A worker thread that cannot be
// started, for example, arrives as std::system_error and yields that error's own number.
int ResultCode(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Engine::SocketException& error) {
        return error.ErrorCode();
    } catch (const std::system_error& error) {
        return error.code().value();
    } catch (...) {
        return kGeneralFailure;
    }
}

std::string FailureMessage(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Engine::Exception& error) {
        return error.Message();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return Engine::DescribeException(failure);
    }
}

std::string ErrorName(const Engine::SocketResult& result) {
    return Engine::SocketException::ErrorName(result.error);
}

} // namespace

// The base is initialised first, so address() can be read for the end point. The end point is
// const: every later DoConnect goes to the same address, and a parse failure escapes the
// constructor.
TClient::TClient(std::int64_t id, std::string url)
    : SocketClientBase(id, std::move(url)), ipEndPoint(NetworkUtil::ToIPEndPoint(address())),
      m_SendInterval(SocketConstant::INTERVAL_SEND), m_ReceiveInterval(SocketConstant::INTERVAL_RECEIVE) {}

// Joins the parts so that parsing happens in one place. Host "::1" and port "80" become "::1:80",
// which splits at the last colon into the same two parts; DoConnect then refuses the family.
TClient::TClient(std::int64_t id, std::string_view host, std::string_view port)
    : TClient(id, std::string(host) + ":" + std::string(port)) {}

// The workers must be joined before the members go, since destroying a std::thread that is still
// joinable terminates the program.
TClient::~TClient() {
    // Closing the socket ends its I/O thread, and with it every completion that could still post.
    Abandon();
}

void TClient::DoConnect() {
    // A connection that reported an error still holds its socket, so an owner who wants to
    // reconnect after one has to call DoClose first. A failed connect is the exception, as it
    // drops the socket itself.
    if (socket) {
        return;
    }
    if (ipEndPoint.Address().Family() != Engine::AddressFamily::InterNetwork) {
        Report(SocketErrorConstant::CODE_IP_ADDRESS_ERROR, "");
        return;
    }
    // The socket stays local until its options are set, so a failure here leaves the member null
    // and a later DoConnect can try again.
    std::unique_ptr<Engine::TcpSocket> created;
    try {
        created = std::make_unique<Engine::TcpSocket>();
        created->SetSendTimeout(std::chrono::milliseconds(GetSendTimeOut()));
        created->SetReceiveTimeout(std::chrono::milliseconds(GetReceiveTimeOut()));
        created->SetNoDelay(true);
    } catch (const Engine::SocketException&) {
        Report(SocketErrorConstant::CODE_SOCKET_CREATE_ERROR, "");
        return;
    }
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(ConnectionLock());
        socket = std::move(created);
        generation = ++m_Generation;
    }
    socket->ConnectAsync(ipEndPoint, [this, generation](const Engine::SocketResult& result) {
        OnCompleted(Operation::Connect, generation, result);
    });
}

void TClient::DoSend(std::span<const std::uint8_t> bytes) {
    {
        std::lock_guard lock(ConnectionLock());
        if (!isConnected()) {
            return;
        }
        sendBuffer.Write(bytes, 0, static_cast<int>(bytes.size()));
        // Set under the lock together with the write, so the worker cannot test the flag, miss it
        // and then sleep through the notification.
        m_SendSignalled = true;
    }
    m_SendWake.notify_all();
}

std::vector<std::uint8_t> TClient::DoRead() {
    ReceiveOffer offer;
    {
        std::lock_guard lock(ConnectionLock());
        // Copied under the lock because the receive worker replaces receiveArgs. Before the first
        // receive the offer is empty, and so is the result.
        offer = receiveArgs;
    }
    std::vector<std::uint8_t> copy;
    const auto take = [&] {
        copy.assign(offer.chunk.begin(), offer.chunk.begin() + offer.count);
    };
    // A receive in flight writes into that chunk on the I/O thread, so the copy is taken there.
    if (socket) {
        socket->Invoke(take);
    } else {
        take();
    }
    return copy;
}

void TClient::DoClose() {
    if (!isConnected()) {
        Abandon();
        return;
    }
    // Detaching first makes completions already posted stale and lets no further worker pass reach
    // the socket that is about to be shut down.
    std::unique_ptr<Engine::TcpSocket> closing = DetachSocket();
    std::exception_ptr failure;
    try {
        closing->Shutdown();
    } catch (const Engine::SocketException& error) {
        // After a reset by the peer there is nothing left to shut down.
        if (error.ErrorCode() != ENOTCONN) {
            failure = std::current_exception();
            Engine::StandardOutput::WriteLine(Engine::DescribeException(failure));
        }
    }
    closing.reset();
    JoinWorkers();
    // The teardown is complete by now, so a listener may call DoConnect at once. It may also
    // destroy the client: only the local failure is used afterwards.
    Raise(onClose);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// A worker already idling keeps the interval it began with; the new one counts from its next wait.
void TClient::SetIntervalsForTests(std::chrono::milliseconds send, std::chrono::milliseconds receive) {
    std::lock_guard lock(ConnectionLock());
    m_SendInterval = send;
    m_ReceiveInterval = receive;
}

void TClient::OnCompleted(Operation operation, std::uint64_t generation, Engine::SocketResult result) {
    switch (operation) {
    case Operation::Connect:
        PostToMainThread([this, generation, result] { ProcessConnect(generation, result); });
        return;
    case Operation::Receive:
        PostToMainThread([this, generation, result] { ProcessReceive(generation, result); });
        return;
    case Operation::Send:
        PostToMainThread([this, generation, result] { ProcessSend(generation, result); });
        return;
    }
}

template <class Work>
void TClient::PostToMainThread(Work work) {
    // The client may be gone by the time the main thread gets to the work.
    GameTaskUtil::RunInMainThread(Engine::Action<>([alive = Lifetime(), work = std::move(work)] {
        // Destruction happens on the main thread too, so the client cannot vanish between this
        // test and the call.
        if (!alive.expired()) {
            work();
        }
    }));
}

void TClient::ProcessConnect(std::uint64_t generation, const Engine::SocketResult& result) {
    if (!IsCurrent(generation)) {
        return;
    }
    if (!result.Succeeded()) {
        // The failed socket goes at once, so that connecting again and again leaks nothing.
        Abandon();
        // Reported after the socket is gone, so an onError listener can connect again straight
        // away.
        Report(result.error, ErrorName(result));
        return;
    }
    const auto alive = Lifetime();
    try {
        {
            std::lock_guard lock(ConnectionLock());
            SetIsConnected(true);
            // Before onConnected, so that what its listeners send is kept.
            sendBuffer.DoReset();
            receiveBuffer.DoReset();
        }
        // Comes after the connected flag is set, since a pass returns without doing anything while
        // it is clear.
        StartWorkers(generation);
        Raise(onConnected);
    } catch (...) {
        // Covers both a worker that could not be started and a listener that threw. The connection
        // is left up in either case.
        const auto failure = std::current_exception();
        // A listener that destroyed the client left nothing to report on.
        if (alive.expired()) {
            std::rethrow_exception(failure);
        }
        Report(ResultCode(failure), FailureMessage(failure));
    }
}

void TClient::ProcessSend(std::uint64_t generation, const Engine::SocketResult& result) {
    if (!IsCurrent(generation)) {
        return;
    }
    bool more = false;
    {
        std::lock_guard lock(ConnectionLock());
        // Cleared on failure as well. The unsent bytes remain at the front of the buffer, so a
        // later pass offers them again.
        SetIsSending(false);
        if (result.Succeeded() && result.bytesTransferred > 0) {
            sendBuffer.RefreshFirst(static_cast<int>(result.bytesTransferred));
            // What this send left behind goes out now rather than after an idle interval.
            more = sendBuffer.Length() > 0;
            m_SendSignalled = more;
        }
    }
    if (more) {
        m_SendWake.notify_all();
    }
    if (!result.Succeeded()) {
        Report(result.error, ErrorName(result));
    } else if (result.bytesTransferred == 0) {
        Report(SocketErrorConstant::ERR_PeerDisconnect, "");
    }
}

void TClient::ProcessReceive(std::uint64_t generation, const Engine::SocketResult& result) {
    if (!IsCurrent(generation)) {
        return;
    }
    // In both failures the receive stays marked in flight, so receiving on this connection ends.
    if (!result.Succeeded()) {
        Report(result.error, ErrorName(result));
        return;
    }
    if (result.bytesTransferred == 0) {
        Report(SocketErrorConstant::ERR_PeerDisconnect, "");
        return;
    }
    {
        std::lock_guard lock(ConnectionLock());
        SetIsReceiving(false);
        receiveBuffer.RefreshLast(static_cast<int>(result.bytesTransferred));
    }
    // The next receive starts once these bytes are handled: a worker woken earlier would only
    // compete with the main thread for the processor. A throwing listener still lets it start.
    const auto alive = Lifetime();
    // The received bytes already count as content here, so listeners find them in the buffer.
    try {
        Raise(onMessage);
    } catch (...) {
        if (!alive.expired()) {
            WakeReceiveWorker();
        }
        throw;
    }
    if (!alive.expired()) {
        WakeReceiveWorker();
    }
}

void TClient::WakeReceiveWorker() {
    {
        std::lock_guard lock(ConnectionLock());
        m_ReceiveSignalled = true;
    }
    m_ReceiveWake.notify_all();
}

// Holds the lock except while idling. A failure ends this worker, and with it sending on this
// connection, whereas the receive worker reports and carries on.
void TClient::SendWorker(std::uint64_t generation) {
    std::unique_lock lock(ConnectionLock());
    while (IsCurrent(generation)) {
        try {
            SendPass(generation);
        } catch (...) {
            lock.unlock();
            ReportWorkerFailure(generation, std::current_exception());
            return;
        }
        Idle(lock, m_SendWake, m_SendSignalled, m_SendInterval, generation);
    }
}

void TClient::ReceiveWorker(std::uint64_t generation) {
    std::unique_lock lock(ConnectionLock());
    while (IsCurrent(generation)) {
        try {
            ReceivePass(generation);
        } catch (...) {
            lock.unlock();
            ReportWorkerFailure(generation, std::current_exception());
            lock.lock();
        }
        Idle(lock, m_ReceiveWake, m_ReceiveSignalled, m_ReceiveInterval, generation);
    }
}

void TClient::Idle(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, bool& signalled,
                   std::chrono::milliseconds interval, std::uint64_t generation) {
    // The predicate is tested before sleeping, so a signal raised during the pass ends the wait
    // immediately. A timeout also leads to another pass.
    wake.wait_for(lock, interval, [&] { return signalled || !IsCurrent(generation); });
    signalled = false;
}

void TClient::SendPass(std::uint64_t generation) {
    if (!isConnected()) {
        return;
    }
    // Bytes in flight still count until ProcessSend removes them, so a length of 0 means no send
    // is pending.
    const std::int64_t length = sendBuffer.Length();
    if (length == 0) {
        SetIsSending(false);
        return;
    }
    if (isSending()) {
        return;
    }
    SetIsSending(true);
    const int first = sendBuffer.FirstIndex();
    // With first = 8000 and length = 500, min(8192 - 8000, 500) sends 192 bytes; the other 308
    // follow from the next chunk.
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(CircularBuffer::ChunkSize - first, length));
    const auto piece = sendBuffer.First().subspan(static_cast<std::size_t>(first), count);
    const auto done = [this, generation](const Engine::SocketResult& result) {
        OnCompleted(Operation::Send, generation, result);
    };
    // The worker puts the bytes on the wire itself; only a send that would wait goes to the I/O
    // thread. Either way the completion reaches the main thread through the same post.
    if (const auto sent = socket->TrySend(piece)) {
        // Runs with the lock held, so the handler may only post: ProcessSend takes the same
        // non-recursive mutex.
        done(*sent);
    } else {
        socket->SendAsync(piece, done);
    }
}

void TClient::ReceivePass(std::uint64_t generation) {
    if (!isConnected() || isReceiving()) {
        return;
    }
    SetIsReceiving(true);
    const auto chunk = receiveBuffer.Last();
    // With LastIndex at 8000 the room is 192 bytes. It must not be empty, because ProcessReceive
    // takes a transfer of 0 bytes for a disconnect.
    const auto room = chunk.subspan(static_cast<std::size_t>(receiveBuffer.LastIndex()));
    receiveArgs = {chunk, room.size()};
    socket->ReceiveAsync(room, [this, generation](const Engine::SocketResult& result) {
        OnCompleted(Operation::Receive, generation, result);
    });
}

// Runs on the failing worker after it released the lock. The text is written even if the
// connection has ended meanwhile; onError is raised only if it is still current.
void TClient::ReportWorkerFailure(std::uint64_t generation, const std::exception_ptr& failure) {
    const std::string text = Engine::DescribeException(failure);
    Engine::StandardOutput::WriteLine(text);
    PostToMainThread([this, generation, code = ResultCode(failure), text] {
        if (IsCurrent(generation)) {
            Report(code, text);
        }
    });
}

// Both tests are needed. Closing connection 3 leaves the number at 3 with no socket, and
// reconnecting brings a socket with number 4.
bool TClient::IsCurrent(std::uint64_t generation) const {
    return socket && m_Generation == generation;
}

void TClient::StartWorkers(std::uint64_t generation) {
    // Assigning to a std::thread that is still joinable would terminate the program.
    JoinWorkers();
    threadSend = std::thread(&TClient::SendWorker, this, generation);
    threadReceive = std::thread(&TClient::ReceiveWorker, this, generation);
}

// Also works without a socket, answering null. The notifications spare idle workers the rest of
// their interval.
std::unique_ptr<Engine::TcpSocket> TClient::DetachSocket() {
    std::unique_ptr<Engine::TcpSocket> detached;
    {
        std::lock_guard lock(ConnectionLock());
        detached = std::move(socket);
        SetIsConnected(false);
        SetIsSending(false);
        SetIsReceiving(false);
    }
    m_SendWake.notify_all();
    m_ReceiveWake.notify_all();
    return detached;
}

// Call it without the lock and after the socket was detached or replaced; otherwise a worker
// cannot leave its loop and the join never returns.
void TClient::JoinWorkers() {
    // Workers run no code of others, so the closing thread is never one of them.
    for (std::thread* worker : {&threadSend, &threadReceive}) {
        if (worker->joinable()) {
            worker->join();
        }
    }
}

void TClient::Report(int code, const std::string& message) {
    Engine::StandardOutput::WriteLine("Socket Error: ErrorCode = " + std::to_string(code) +
                                      ", Error Message = " + message + ".");
    // Kept last because a listener may destroy the client; callers touch no member after Report.
    Raise(onError, code, message);
}

void TClient::Abandon() {
    DetachSocket().reset();
    JoinWorkers();
}

} // namespace Corvane::Utils::Network
