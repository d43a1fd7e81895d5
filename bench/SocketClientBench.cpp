// Loopback request-to-reply time through SocketClient (request numbered and recorded, the send
// worker's write, the completions posted to the main thread, parsing, reply matching),
// beside a plain blocking socket doing the same exchange with the same responder, in one run. The
// main thread runs frames back to back, so the figures are the machinery's own; a game adds up to
// one frame of waiting on top.

#include "corvane/utils/network/socket/ForwardBaseMsg.h"
#include "corvane/utils/network/socket/SocketClient.h"
#include "corvane/utils/network/socket/SocketTrailer.h"
#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/SceneManager.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace Corvane::Utils::Network;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// The responder cuts the stream into requests by this size alone, so both benchmarks must send
// messages with an empty body.
constexpr std::size_t kRequestSize = 11;
constexpr int kIdleMs = 5000;
// Bounds one wait for a connection or for a burst's replies, so a lost one ends in an error and
// not in a hang.
constexpr auto kReplyBound = std::chrono::seconds(5);

// Port 0 asks the system for a free port when binding.
sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Without this, small writes could be held back until earlier data is acknowledged, and that delay
// would swamp the figures.
void SetNoDelay(int descriptor) {
    const int on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

// Waits at most kIdleMs for the descriptor to be readable.
bool Readable(int descriptor) {
    pollfd fd{descriptor, POLLIN, 0};
    return ::poll(&fd, 1, kIdleMs) > 0;
}

// TCP keeps no message boundaries, so one recv may bring only part of the count. False means a
// timeout, a closed peer or an error; the idle limit starts anew for each piece.
bool ReadExactly(int descriptor, std::uint8_t* into, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        if (!Readable(descriptor)) {
            return false;
        }
        const ssize_t n = ::recv(descriptor, into + got, count - got, 0);
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// A send may accept only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
// peer into a failed call, where SIGPIPE would end the process.
bool WriteAll(int descriptor, const Bytes& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The sequence id is the request's last four bytes, high byte first: 0, 0, 1, 2 gives 258. Echoing
// it is what lets the client match the reply to its request. The trailer is computed from the
// reply's own check value and appended after the message.
Bytes ReplyTo(const std::uint8_t* request) {
    const int seq = (request[7] << 24) | (request[8] << 16) | (request[9] << 8) | request[10];
    const SocketBaseMsg reply(TyvoSocketModule::COMMON, request[5], 2, seq, {});
    Bytes bytes = reply.ToByteArray(true);
    const auto trailer = SocketTrailer::FromCheckValue(reply.crc());
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}

// Answers each request of one connection with a reply of the same sequence id. It reads whatever
// has arrived and answers every whole request in it with one write, so that a burst costs it a few
// system calls rather than two per request. It stops by itself when the client closes, after
// kIdleMs without a request, or when no client comes within kIdleMs.
class Responder {
public:
    // The socket is already listening and its port known before the thread starts, so a client may
    // connect as soon as the constructor returns.
    Responder() {
        m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = Loopback(0);
        socklen_t length = sizeof(address);
        sockaddr_in bound{};
        if (m_Listener < 0 || ::bind(m_Listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_Listener, 1) != 0 ||
            ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
            throw std::runtime_error("responder set-up failed");
        }
        m_Port = ntohs(bound.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    // The join comes first because Serve still uses the listener. It returns once the client has
    // closed or the idle limit has passed, so callers close their side before this runs to avoid
    // the wait.
    ~Responder() {
        m_Thread.join();
        ::close(m_Listener);
    }

    int Port() const { return m_Port; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_Port); }

private:
    void Serve() {
        if (!Readable(m_Listener)) {
            return;
        }
        const int connection = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            return;
        }
        SetNoDelay(connection);
        Bytes pending;
        Bytes replies;
        std::vector<std::uint8_t> chunk(64 * 1024);
        while (Readable(connection)) {
            const ssize_t n = ::recv(connection, chunk.data(), chunk.size(), 0);
            if (n <= 0) {
                break;
            }
            pending.insert(pending.end(), chunk.begin(), chunk.begin() + n);
            const std::size_t whole = pending.size() / kRequestSize * kRequestSize;
            replies.clear();
            for (std::size_t at = 0; at < whole; at += kRequestSize) {
                const Bytes reply = ReplyTo(pending.data() + at);
                replies.insert(replies.end(), reply.begin(), reply.end());
            }
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(whole));
            if (!WriteAll(connection, replies)) {
                break;
            }
        }
        ::close(connection);
    }

    int m_Listener = -1;
    int m_Port = 0;
    std::thread m_Thread;
};

Bytes Request(int seq) {
    return SocketBaseMsg(TyvoSocketModule::COMMON, 1, 1, seq, {}).ToByteArray(true);
}

// A fresh scene with a started scheduler, which drains the main-thread queue every frame.
void FreshScheduler() {
    Engine::SceneManager::ResetForTests();
    Engine::PlayerLoop::ResetForTests();
    // Fetched after both resets so that the scheduler belongs to the fresh scene; the frame below
    // then runs before any client exists.
    Corvane::Utils::GameTaskUtil::Instance();
    Engine::PlayerLoop::RunFrame(0);
}

// Times threads of this process gave up the processor to wait. Each hand-over between threads on
// the way from request to reply is one, so the count does not depend on how busy the machine is.
long VoluntarySwitches() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

void CountSwitches(benchmark::State& state, long before, int burst) {
    state.counters["waits_per_request"] = benchmark::Counter(static_cast<double>(VoluntarySwitches() - before) /
                                                             static_cast<double>(state.iterations() * burst));
}

// The condition is tested before the first frame, so one that already holds costs no frame. The
// deadline uses the steady clock because the frames pass zero game time.
bool RunFramesUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + kReplyBound;
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        Engine::PlayerLoop::RunFrame(0);
    }
    return true;
}

// The caller owns the returned descriptor and has to close it.
int ConnectBlocking(int port) {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port);
    if (descriptor < 0 || ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        throw std::runtime_error("connect failed");
    }
    SetNoDelay(descriptor);
    return descriptor;
}

void BM_BlockingSocketPingPong(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    Responder responder;
    const int descriptor = ConnectBlocking(responder.Port());
    std::vector<std::uint8_t> replies(13 * static_cast<std::size_t>(burst));
    int seq = 0;
    const long switches = VoluntarySwitches();
    for (auto _ : state) {
        Bytes requests;
        for (int i = 0; i < burst; ++i) {
            const Bytes request = Request(++seq);
            requests.insert(requests.end(), request.begin(), request.end());
        }
        if (!WriteAll(descriptor, requests) || !ReadExactly(descriptor, replies.data(), replies.size())) {
            state.SkipWithError("the responder went away");
            break;
        }
    }
    CountSwitches(state, switches, burst);
    ::close(descriptor);
    state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_BlockingSocketPingPong)->Arg(1)->Arg(100)->UseRealTime();

void BM_SocketClientRequestReply(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    FreshScheduler();
    Responder responder;
    auto client = std::make_unique<SocketClient>(1, responder.Address(), Engine::ProtocolType::Tcp);
    client->DoConnect();
    if (!RunFramesUntil([&] { return client->isConnected(); })) {
        state.SkipWithError("no connection");
        return;
    }
    std::vector<std::shared_ptr<SocketMsgSendData>> records(static_cast<std::size_t>(burst));
    const long switches = VoluntarySwitches();
    for (auto _ : state) {
        for (auto& record : records) {
            record = client->DoSend<ForwardBaseMsg>(TyvoSocketModule::COMMON, 1);
        }
        const auto answered = [&] {
            return records.back()->state == SocketMsgRequireState::RESPONSE_SUCCESS;
        };
        if (!RunFramesUntil(answered)) {
            state.SkipWithError("no reply within the bound");
            break;
        }
    }
    CountSwitches(state, switches, burst);
    client->DoClose();
    client.reset();
    Engine::SceneManager::ResetForTests();
    state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_SocketClientRequestReply)->Arg(1)->Arg(100)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
