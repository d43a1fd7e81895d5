/*
 * Runs one TCP socket on an I/O thread of its own. The async calls post their start to that
 * thread, and completions are called there too. Option changes and shutdown go through Invoke(),
 * which posts the work and blocks until it has run. TrySend() bypasses the thread and writes to
 * the descriptor directly from the caller's. Posted work holds a raw pointer to State, so Close()
 * joins the thread before State can be freed.
 */
#include "engine/net/TcpSocket.h"

#include "engine/net/SocketException.h"

#include <array>
#include <cerrno>
#include <future>
#include <thread>

#include <asio.hpp>
#include <sys/socket.h>
#include <sys/time.h>

namespace Engine {
namespace {

// Failures travel back from the I/O thread as numbers and become exceptions on the caller's thread.
void ThrowIfFailed(int error) {
    if (error != 0) {
        throw SocketException(error);
    }
}

// The byte count is kept beside an error, so a caller can see what was transferred before the
// failure.
SocketResult ToResult(const asio::error_code& error, std::size_t bytes) {
    // A stream receive that meets the end of the peer's data is a transfer of 0 bytes, not a failure.
    if (!error || error == asio::error::eof) {
        return {bytes, 0};
    }
    return {bytes, error.value()};
}

asio::ip::tcp::endpoint ToAsio(const IPEndPoint& remote) {
    const auto bytes = remote.Address().GetAddressBytes();
    // The cast loses nothing, because IPEndPoint admits only ports from 0 to 65535.
    const auto port = static_cast<unsigned short>(remote.Port());
    if (remote.Address().Family() == AddressFamily::InterNetwork) {
        std::array<unsigned char, 4> v4{};
        std::copy(bytes.begin(), bytes.end(), v4.begin());
        return {asio::ip::address_v4(v4), port};
    }
    std::array<unsigned char, 16> v6{};
    std::copy(bytes.begin(), bytes.end(), v6.begin());
    return {asio::ip::address_v6(v6), port};
}

} // namespace

struct TcpSocket::State {
    // Declared before the guard and the socket, which are built from it and must be destroyed
    // before it.
    asio::io_context io;
    // Keeps run() from returning while no operation is pending; without it the thread could end
    // before the first call is posted.
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    asio::ip::tcp::socket socket{io};
    // Kept apart from the socket object, which only the I/O thread touches once it runs.
    int descriptor = -1;
    std::thread ioThread;
    bool closed = false;

    // Answers the platform's error number, 0 when the option is set.
    int SetTimeout(int option, std::chrono::milliseconds timeout) {
        const auto ms = timeout.count();
        // Splits the time into whole seconds and microseconds: 1500 ms becomes 1 s and 500000 µs.
        // A value of zero means no timeout to the platform.
        const timeval value{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
        return ::setsockopt(socket.native_handle(), SOL_SOCKET, option, &value, sizeof(value)) == 0 ? 0 : errno;
    }
};

TcpSocket::TcpSocket() {
    try {
        m_State = std::make_unique<State>();
        m_State->socket.open(asio::ip::tcp::v4());
        m_State->descriptor = m_State->socket.native_handle();
        // Started last, so the socket is open and the descriptor stored before a second thread can
        // touch State.
        m_State->ioThread = std::thread([&io = m_State->io] { io.run(); });
    } catch (const std::system_error& error) {
        // A failed open and a failed thread start both end here. No thread is running in either
        // case, so State can be destroyed without a join.
        throw SocketException(error.code().value());
    }
}

TcpSocket::~TcpSocket() {
    Close();
}

void TcpSocket::SetSendTimeout(std::chrono::milliseconds timeout) {
    int error = 0;
    Invoke([&] { error = m_State->SetTimeout(SO_SNDTIMEO, timeout); });
    ThrowIfFailed(error);
}

void TcpSocket::SetReceiveTimeout(std::chrono::milliseconds timeout) {
    int error = 0;
    Invoke([&] { error = m_State->SetTimeout(SO_RCVTIMEO, timeout); });
    ThrowIfFailed(error);
}

void TcpSocket::SetNoDelay(bool noDelay) {
    asio::error_code error;
    Invoke([&] { m_State->socket.set_option(asio::ip::tcp::no_delay(noDelay), error); });
    ThrowIfFailed(error.value());
}

// The endpoint is converted and copied before the post, so remote need not outlive this call.
void TcpSocket::ConnectAsync(const IPEndPoint& remote, Completion done) {
    asio::post(m_State->io, [state = m_State.get(), endpoint = ToAsio(remote), done = std::move(done)]() mutable {
        state->socket.async_connect(
            endpoint, [done = std::move(done)](const asio::error_code& error) { done(ToResult(error, 0)); });
    });
}

// Only the span is copied, so the bytes must stay alive and unchanged until done is called. One
// call may send fewer bytes than given; the result tells how many, and the caller sends the rest.
void TcpSocket::SendAsync(std::span<const std::uint8_t> bytes, Completion done) {
    asio::post(m_State->io, [state = m_State.get(), bytes, done = std::move(done)]() mutable {
        state->socket.async_write_some(
            asio::buffer(bytes.data(), bytes.size()),
            [done = std::move(done)](const asio::error_code& error, std::size_t sent) { done(ToResult(error, sent)); });
    });
}

// The buffer must stay valid until done is called. For a non-empty buffer, 0 bytes with error 0
// means the peer has finished sending.
void TcpSocket::ReceiveAsync(std::span<std::uint8_t> into, Completion done) {
    asio::post(m_State->io, [state = m_State.get(), into, done = std::move(done)]() mutable {
        state->socket.async_read_some(asio::buffer(into.data(), into.size()),
                                      [done = std::move(done)](const asio::error_code& error, std::size_t received) {
                                          done(ToResult(error, received));
                                      });
    });
}

// Never waits: nullopt means the send buffer has no room now, and a count below bytes.size() is a
// partial send. A call interrupted by a signal is repeated. MSG_NOSIGNAL makes a broken connection
// come back as EPIPE instead of raising SIGPIPE.
std::optional<SocketResult> TcpSocket::TrySend(std::span<const std::uint8_t> bytes) {
    for (;;) {
        const ssize_t sent = ::send(m_State->descriptor, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent >= 0) {
            return SocketResult{static_cast<std::size_t>(sent), 0};
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return std::nullopt;
        }
        if (errno != EINTR) {
            return SocketResult{0, errno};
        }
    }
}

// Must not be called from a completion while the socket is open, as it would wait for the very
// thread it occupies.
void TcpSocket::Invoke(const std::function<void()>& work) {
    // After Close() no thread is left to run posted work and the wait would never end, so the work
    // runs on the caller's thread.
    if (m_State->closed) {
        work();
        return;
    }
    std::promise<void> finished;
    asio::post(m_State->io, [&work, &finished] {
        try {
            work();
            finished.set_value();
        } catch (...) {
            finished.set_exception(std::current_exception());
        }
    });
    // Blocking here keeps work and finished alive while the I/O thread uses them by reference. An
    // exception from work is thrown again on this thread.
    finished.get_future().get();
}

void TcpSocket::Shutdown() {
    asio::error_code error;
    Invoke([&] { m_State->socket.shutdown(asio::socket_base::shutdown_both, error); });
    ThrowIfFailed(error.value());
}

void TcpSocket::Close() noexcept {
    // Lets the destructor follow an explicit Close() without joining twice.
    if (!m_State || m_State->closed) {
        return;
    }
    // close(2) releases the descriptor whatever it answers, so there is nothing to report.
    asio::post(m_State->io, [state = m_State.get()] {
        asio::error_code ignored;
        state->socket.close(ignored);
    });
    // With the guard gone, run() returns once the cancelled operations have completed.
    m_State->work.reset();
    // Closing cancels pending operations, and their completions run before the join returns, so
    // whatever they use must still exist. A completion must not call Close() itself, since a
    // thread cannot join itself.
    m_State->ioThread.join();
    m_State->closed = true;
}

} // namespace Engine
