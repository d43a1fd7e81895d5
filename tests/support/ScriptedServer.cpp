/*
 * Plays the server side of TCP connections from a background thread, one script per connection.
 * The constructor opens the listener and starts Run, which accepts a connection, wraps it in a
 * ServerPeer and hands that to the next script. Waits for a socket also watch an eventfd that Stop
 * makes readable, so a stop breaks them off. A failure travels as an exception up to Run, which
 * stores its text for Finish to return after joining the thread.
 */
#include "support/ScriptedServer.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {
namespace {

// Call this straight after the failed system call, before another call can change errno.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + " (" + std::strerror(errno) + ")");
}

// Port 0 lets the system choose a port at bind, and BoundPort then reads which one it was.
sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int BoundPort(int descriptor) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        Fail("getsockname");
    }
    return ntohs(address.sin_port);
}

// Waits until descriptor has one of events or the stop descriptor is signalled, at most bound.
void PollOrStop(int descriptor, short events, int stopDescriptor, std::chrono::milliseconds bound, const char* what) {
    pollfd fds[] = {{descriptor, events, 0}, {stopDescriptor, POLLIN, 0}};
    const int ready = ::poll(fds, 2, static_cast<int>(bound.count()));
    if (ready < 0) {
        Fail(std::string("poll while ") + what);
    }
    // The stop is looked at before the result for the descriptor, so it wins even when both are
    // ready at once.
    if (fds[1].revents != 0) {
        throw std::runtime_error(std::string("server stopped while ") + what);
    }
    if (ready == 0) {
        throw std::runtime_error(std::string("no progress within the bound while ") + what);
    }
}

} // namespace

void Signal::Set() {
    {
        std::lock_guard lock(m_Mutex);
        m_Set = true;
    }
    // Notifying after the lock is released spares a woken waiter from blocking on the mutex at
    // once.
    m_Changed.notify_all();
}

bool Signal::IsSet() const {
    std::lock_guard lock(m_Mutex);
    return m_Set;
}

bool Signal::WaitFor(std::chrono::milliseconds bound) const {
    std::unique_lock lock(m_Mutex);
    // The predicate returns at once if the signal was set earlier, and sends spurious wake-ups
    // back to waiting.
    return m_Changed.wait_for(lock, bound, [this] { return m_Set; });
}

// The peer owns descriptor and closes it, but only borrows stopDescriptor, which belongs to the
// server.
ServerPeer::ServerPeer(int descriptor, int stopDescriptor, std::chrono::milliseconds stepBound)
    : m_Descriptor(descriptor), m_StopDescriptor(stopDescriptor), m_StepBound(stepBound) {}

ServerPeer::~ServerPeer() {
    Close();
}

Bytes ServerPeer::Read(std::size_t count) {
    Bytes bytes(count);
    std::size_t got = 0;
    while (got < count) {
        WaitFor(POLLIN);
        // TCP keeps no message borders, so Read(10) may get 4 bytes and then 6, the second call
        // writing at offset 4. The step bound applies to each wait, not to the whole read.
        const ssize_t n = ::recv(m_Descriptor, bytes.data() + got, count - got, 0);
        if (n < 0) {
            Fail("recv");
        }
        if (n == 0) {
            throw std::runtime_error("the client closed after " + std::to_string(got) + " of " + std::to_string(count) +
                                     " bytes");
        }
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

Bytes ServerPeer::ReadToEnd() {
    Bytes bytes;
    std::uint8_t piece[65536];
    for (;;) {
        WaitFor(POLLIN);
        const ssize_t n = ::recv(m_Descriptor, piece, sizeof(piece), 0);
        // A reset counts as an end like a close, and the bytes gathered so far are still returned.
        if (n == 0 || (n < 0 && errno == ECONNRESET)) {
            return bytes;
        }
        if (n < 0) {
            Fail("recv");
        }
        bytes.insert(bytes.end(), piece, piece + n);
    }
}

void ServerPeer::Write(std::span<const std::uint8_t> bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        WaitFor(POLLOUT);
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE
        // and by default end the test process. With it, send fails with EPIPE.
        const ssize_t n = ::send(m_Descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            Fail("send");
        }
        sent += static_cast<std::size_t>(n);
    }
}

// The separate sends rely on the TCP_NODELAY set in Accept, without which the system could hold
// small pieces back and join them.
void ServerPeer::WriteEachByte(std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Write(bytes.subspan(i, 1));
    }
}

void ServerPeer::ShutdownWrite() {
    if (::shutdown(m_Descriptor, SHUT_WR) != 0) {
        Fail("shutdown");
    }
}

void ServerPeer::Reset() {
    // Linger switched on with a time of zero makes close drop unsent data and send RST instead of
    // FIN.
    const linger abort{1, 0};
    if (::setsockopt(m_Descriptor, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort)) != 0) {
        Fail("SO_LINGER");
    }
    Close();
}

void ServerPeer::Close() {
    if (m_Descriptor >= 0) {
        ::close(m_Descriptor);
        // The -1 makes a second Close do nothing, so a script may close or reset the peer before
        // the destructor does.
        m_Descriptor = -1;
    }
}

void ServerPeer::Await(const Signal& signal) const {
    // Short slices, so that a stop of the server is noticed while the script waits.
    const auto deadline = std::chrono::steady_clock::now() + m_StepBound;
    while (!signal.WaitFor(std::chrono::milliseconds(20))) {
        pollfd stop{m_StopDescriptor, POLLIN, 0};
        // A timeout of 0 only looks at the stop descriptor; the waiting itself is done on the
        // signal.
        if (::poll(&stop, 1, 0) > 0) {
            throw std::runtime_error("server stopped while awaiting the test");
        }
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the test did not signal within the bound");
        }
    }
}

void ServerPeer::WaitFor(short events) const {
    // poll ignores negative descriptors, so without this check a closed peer would wait out the
    // whole step bound.
    if (m_Descriptor < 0) {
        throw std::runtime_error("the connection is closed");
    }
    PollOrStop(m_Descriptor, events, m_StopDescriptor, m_StepBound, "serving the connection");
}

ScriptedServer::ScriptedServer(std::vector<Script> scripts) : ScriptedServer(std::move(scripts), Options{}) {}

ScriptedServer::ScriptedServer(std::vector<Script> scripts, Options options) : m_Options(options) {
    m_StopDescriptor = ::eventfd(0, EFD_CLOEXEC);
    m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_StopDescriptor < 0 || m_Listener < 0) {
        Fail("server set-up");
    }
    const int on = 1;
    ::setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    // Set before listening so that accepted connections start with the small window.
    if (m_Options.receiveBufferSize > 0) {
        ::setsockopt(m_Listener, SOL_SOCKET, SO_RCVBUF, &m_Options.receiveBufferSize,
                     sizeof(m_Options.receiveBufferSize));
    }
    const sockaddr_in address = Loopback(0);
    if (::bind(m_Listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_Listener, 8) != 0) {
        Fail("bind/listen");
    }
    m_Port = BoundPort(m_Listener);
    // The thread starts last because Run uses the listener, the stop descriptor and the options.
    // Clients can connect from here on, as the socket is already listening.
    m_Thread = std::thread(&ScriptedServer::Run, this, std::move(scripts));
}

ScriptedServer::~ScriptedServer() {
    // Stop breaks off the waits and Finish joins; only then may the descriptors close, since the
    // thread polls both.
    Stop();
    Finish();
    ::close(m_Listener);
    ::close(m_StopDescriptor);
}

std::string ScriptedServer::Address() const {
    return "127.0.0.1:" + std::to_string(m_Port);
}

std::string ScriptedServer::Finish() {
    // The join also makes the thread's write to m_Failure visible here. Later calls skip it and
    // return the same text.
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
    return m_Failure;
}

void ScriptedServer::Stop() {
    const std::uint64_t one = 1;
    // Nothing reads the eventfd's counter back, so it stays readable and later waits fail too.
    [[maybe_unused]] const ssize_t written = ::write(m_StopDescriptor, &one, sizeof(one));
}

int ScriptedServer::UnusedPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    if (probe < 0 || ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        Fail("probe for an unused port");
    }
    const int port = BoundPort(probe);
    ::close(probe);
    return port;
}

void ScriptedServer::Run(std::vector<Script> scripts) {
    try {
        for (Script& script : scripts) {
            // The peer lives for one pass of the loop, so its connection closes before the next
            // accept. An exception skips the remaining scripts.
            ServerPeer peer(Accept(), m_StopDescriptor, m_Options.stepBound);
            script(peer);
        }
    } catch (const std::exception& error) {
        m_Failure = error.what();
    }
    m_Done = true;
}

int ScriptedServer::Accept() {
    // accept has no time limit of its own, so the bounded wait comes first.
    PollOrStop(m_Listener, POLLIN, m_StopDescriptor, m_Options.stepBound, "accepting");
    const int descriptor = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (descriptor < 0) {
        Fail("accept");
    }
    const int on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    return descriptor;
}

} // namespace Testing
