#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

using Bytes = std::vector<std::uint8_t>;

// Something one thread tells another, once: a script that has read what it waited for, a test that
// lets a script go on.
class Signal {
public:
    void Set();
    bool IsSet() const;
    // Answers whether it was set within bound.
    bool WaitFor(std::chrono::milliseconds bound) const;

private:
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    bool m_Set = false;
};

// The server's side of one accepted connection, driven by a script on the server's thread. Every
// call waits at most the server's step bound and raises std::runtime_error when that runs out, when
// the client's side ends where bytes were expected, or when the server is being stopped.
class ServerPeer {
public:
    ServerPeer(int descriptor, int stopDescriptor, std::chrono::milliseconds stepBound);
    ~ServerPeer();
    ServerPeer(const ServerPeer&) = delete;
    ServerPeer& operator=(const ServerPeer&) = delete;

    // Exactly count bytes.
    Bytes Read(std::size_t count);
    // Everything until the client closes its side (or resets the connection).
    Bytes ReadToEnd();
    // All of bytes, in as many writes as the socket takes.
    void Write(std::span<const std::uint8_t> bytes);
    // One write per byte, so that the client sees them arrive apart.
    void WriteEachByte(std::span<const std::uint8_t> bytes);
    // FIN: the client reads the end of the stream.
    void ShutdownWrite();
    // RST: the client's next operation fails with ECONNRESET.
    void Reset();
    void Close();
    // Waits until the test sets signal.
    void Await(const Signal& signal) const;

private:
    // Waits for events on the connection, at most the step bound.
    void WaitFor(short events) const;

    int m_Descriptor;
    int m_StopDescriptor;
    std::chrono::milliseconds m_StepBound;
};

// A TCP server on 127.0.0.1 with a port the system picks, for tests. It runs one script per accepted
// connection, in order, on its own thread, and ends by itself after the last script, at the first
// failure, or when stopped. It never waits longer than its step bound for anything.
class ScriptedServer {
public:
    using Script = std::function<void(ServerPeer&)>;

    struct Options {
        // SO_RCVBUF of accepted connections when positive: a small window makes a client's sends
        // stall soon after the script stops reading.
        int receiveBufferSize = 0;
        std::chrono::milliseconds stepBound{10000};
    };

    explicit ScriptedServer(std::vector<Script> scripts);
    ScriptedServer(std::vector<Script> scripts, Options options);
    // Stops the server and waits for its thread.
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    int Port() const noexcept { return m_Port; }
    // "127.0.0.1:port".
    std::string Address() const;
    // The scripts have ended, one way or another.
    bool Done() const noexcept { return m_Done; }
    // Waits for the scripts to end and answers what went wrong, "" when every script ran to its end.
    std::string Finish();
    // Makes every wait of the scripts fail at once.
    void Stop();

    // A port of 127.0.0.1 on which nothing listens.
    static int UnusedPort();

private:
    void Run(std::vector<Script> scripts);
    int Accept();

    Options m_Options;
    int m_Listener = -1;
    int m_StopDescriptor = -1;
    int m_Port = 0;
    std::string m_Failure;
    std::atomic<bool> m_Done = false;
    std::thread m_Thread;
};

} // namespace Testing
