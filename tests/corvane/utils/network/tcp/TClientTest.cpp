#include "corvane/utils/network/tcp/TClient.h"

#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/base/Exception.h"
#include "engine/base/StandardOutput.h"
#include "support/FramePump.h"
#include "support/ScriptedServer.h"
#include "support/StaticsFixture.h"
#include "support/corvane/PostedWork.h"
#include "support/corvane/SocketEventLog.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace Corvane::Utils::Network;
using namespace std::chrono_literals;
using Corvane::Utils::GameTaskUtil;
using Testing::Bytes;
using Testing::RunFramesUntil;
using Testing::ScriptedServer;
using Testing::ServerPeer;
using Testing::Signal;
using Error = std::pair<int, std::string>;

// Multiplying by 7 alone repeats after 256 bytes; adding i / 251 shifts later stretches. With seed
// 0, byte 0 is 0 and byte 256 is 1792 + 1, which is stored as 1, so lost or swapped blocks show
// up.
Bytes Pattern(std::size_t size, std::uint8_t seed = 0) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
    }
    return bytes;
}

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Counts the entries of the process's descriptor directory. The descriptor opened for the listing
// is counted too, so the result serves for comparing two calls, not as an exact number.
std::size_t OpenDescriptors() {
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

using EventLog = Testing::SocketEventLog;

// Reaches the send buffer, to tell how much still waits.
class ObservedClient : public TClient {
public:
    using TClient::TClient;

    std::int64_t PendingBytes() {
        // Hold the lock, as the client's workers use the buffer at the same time.
        std::lock_guard lock(ConnectionLock());
        return sendBuffer.Length();
    }
};

class TClientTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // The main-thread queue is drained by the scheduler, which the main thread creates.
        GameTaskUtil::Instance();
    }

    static Bytes TakeReceived(SocketClientBase& client) {
        // One lock covers both the length and the read, so bytes that arrive in between cannot be
        // left out of the count. The buffer is empty afterwards, which lets later waits count from
        // zero.
        std::lock_guard lock(client.ConnectionLock());
        Bytes bytes(static_cast<std::size_t>(client.receiveBuffer.Length()));
        client.receiveBuffer.Read(bytes, 0, static_cast<int>(bytes.size()));
        return bytes;
    }

    static std::int64_t ReceivedCount(SocketClientBase& client) {
        std::lock_guard lock(client.ConnectionLock());
        return client.receiveBuffer.Length();
    }

    static void Connect(SocketClientBase& client, EventLog& log) {
        // Remember the counts before connecting, so that the wait reacts to this attempt alone and
        // works again on a log that already holds earlier events. An ASSERT here returns from the
        // helper, not from the calling test.
        const int connected = log.connected;
        const std::size_t errors = log.errors.size();
        client.DoConnect();
        ASSERT_TRUE(RunFramesUntil([&] { return log.connected > connected || log.errors.size() > errors; }));
        ASSERT_TRUE(client.isConnected()) << (log.errors.empty() ? "" : log.errors.front().second);
    }

    Engine::StandardOutputCapture output;
};

TEST_F(TClientTest, RefusedConnectsReportThePlatformErrorAndLeaveNoDescriptorBehind) {
    TClient client(1, "127.0.0.1:" + std::to_string(ScriptedServer::UnusedPort()));
    EventLog log;
    log.Attach(client);

    client.DoConnect();
    ASSERT_TRUE(RunFramesUntil([&] { return !log.errors.empty(); }));
    // Taken after a first attempt, so descriptors that stay open once networking has started count
    // as part of the baseline.
    const std::size_t before = OpenDescriptors();
    for (int attempt = 0; attempt < 100; ++attempt) {
        client.DoConnect();
        // The first connect has logged one error already, so attempt 0 waits for two and attempt
        // 99 for 101.
        ASSERT_TRUE(RunFramesUntil([&] { return log.errors.size() == static_cast<std::size_t>(attempt) + 2; }));
    }

    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_THAT(log.errors, testing::Each(Error(ECONNREFUSED, "ECONNREFUSED")));
    EXPECT_EQ(log.connected, 0);
    EXPECT_FALSE(client.isConnected());
    EXPECT_THAT(output.Lines(), testing::Contains("Socket Error: ErrorCode = 111, Error Message = ECONNREFUSED."));
}

TEST_F(TClientTest, AddressesWithoutAnIPv4EndPointFailAtOnce) {
    EXPECT_THROW(TClient(1, "127.0.0.1"), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(TClient(1, "localhost:80"), Engine::FormatException);
    EXPECT_THROW(TClient(1, "127.0.0.1", "port"), Engine::FormatException);
    EXPECT_THROW(TClient(1, "127.0.0.1:70000"), Engine::ArgumentOutOfRangeException);

    // The constructor accepts this text; the failure comes from DoConnect, which reports -21
    // before it returns, so no frames are run.
    TClient v6(1, "::1:9000");
    EventLog log;
    log.Attach(v6);
    v6.DoConnect();
    EXPECT_THAT(log.errors, testing::ElementsAre(Error(-21, "")));
    EXPECT_THAT(output.Lines(), testing::ElementsAre("Socket Error: ErrorCode = -21, Error Message = ."));
}

TEST_F(TClientTest, NoDescriptorToSpareReportsSocketCreateErrorAndConnectsOnceThereIs) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers' own bookkeeping fails once no descriptor is left";
#endif
#endif
    ScriptedServer server({[](ServerPeer& peer) {
        peer.ReadToEnd();
    }});
    TClient client(1, server.Address());
    EventLog log;
    log.Attach(client);

    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const std::size_t before = OpenDescriptors();
    // Below the lowest free number every descriptor is taken; a limit there leaves none to open.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit exhausted = limit;
    // The limit is one above the highest number allowed: with 9 as the lowest free number, 0 to 8
    // are taken and a limit of 9 leaves none.
    exhausted.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    client.DoConnect();
    // Restore the limit before checking anything, because OpenDescriptors and the next connection
    // need a free descriptor.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);

    EXPECT_THAT(log.errors, testing::ElementsAre(Error(-22, "")));
    EXPECT_EQ(OpenDescriptors(), before);
    Connect(client, log);
    client.DoClose();
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(TClientTest, BytesQueuedWhileConnectedArriveInOrderAndEarlierOnesAreDropped) {
    const Bytes payload = Pattern(3 * CircularBuffer::ChunkSize + 100);
    Bytes received;
    Bytes rest;
    Signal readAll;
    ScriptedServer server({[&](ServerPeer& peer) {
        // Had the bytes sent before connecting been kept, they would come first here and the
        // comparison with the payload would fail.
        received = peer.Read(payload.size());
        readAll.Set();
        rest = peer.ReadToEnd();
    }});
    TClient client(1, server.Address());
    EventLog log;
    log.Attach(client);

    client.DoSend(Text("before connect"));
    Connect(client, log);
    client.DoSend(payload);
    ASSERT_TRUE(RunFramesUntil([&] { return readAll.IsSet(); }));
    client.DoClose();

    EXPECT_EQ(server.Finish(), "");
    EXPECT_EQ(received, payload);
    EXPECT_TRUE(rest.empty());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(TClientTest, BytesSentFromAnOnConnectedListenerAreDelivered) {
    Bytes received;
    ScriptedServer server({[&](ServerPeer& peer) {
        received = peer.Read(5);
    }});
    TClient client(1, server.Address());
    EventLog log;
    log.Attach(client);
    // The client must already count as connected when it raises onConnected, since bytes sent
    // before that point are dropped.
    client.onConnected += [&] {
        client.DoSend(Text("hello"));
    };

    Connect(client, log);
    ASSERT_TRUE(RunFramesUntil([&] { return server.Done(); }));

    EXPECT_EQ(server.Finish(), "");
    EXPECT_EQ(received, Text("hello"));
    client.DoClose();
}

TEST_F(TClientTest, ReceivedBytesSpanningChunksLandInTheReceiveBuffer) {
    const Bytes payload = Pattern(2 * CircularBuffer::ChunkSize + 3616, 9);
    ScriptedServer server({[&](ServerPeer& peer) {
        peer.Write(payload);
        peer.ReadToEnd();
    }});
    TClient client(1, server.Address());
    EventLog log;
    log.Attach(client);

    Connect(client, log);
    ASSERT_TRUE(RunFramesUntil([&] { return ReceivedCount(client) == static_cast<std::int64_t>(payload.size()); }));

    EXPECT_EQ(TakeReceived(client), payload);
    // The payload fills two chunks and part of a third, so at least three messages are expected;
    // TCP may split it further.
    EXPECT_GE(log.messages, 3);
    client.DoClose();
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(TClientTest, IdleWorkersWakeForEveryPieceOfWork) {
    // With hour-long idle times, only the wake-ups can carry this exchange along.
    constexpr int kRounds = 5;
    ScriptedServer server({[&](ServerPeer& peer) {
        for (int round = 0; round < kRounds; ++round) {
            peer.Write(peer.Read(4));
        }
        peer.ReadToEnd();
    }});
    TClient client(1, server.Address());
    client.SetIntervalsForTests(1h, 1h);
    EventLog log;
    log.Attach(client);

    Connect(client, log);
    Bytes echoed;
    for (int round = 0; round < kRounds; ++round) {
        // The seed makes each round different: round 1 sends 1, 8, 15, 22, so an echo left from
        // round 0 would not match.
        const Bytes ping = Pattern(4, static_cast<std::uint8_t>(round));
        client.DoSend(ping);
        ASSERT_TRUE(RunFramesUntil([&] { return ReceivedCount(client) == 4; })) << "round " << round;
        EXPECT_EQ(TakeReceived(client), ping);
    }

    // DoClose runs on another thread so that the wait for it can have a limit.
    auto closing = std::async(std::launch::async, [&] { client.DoClose(); });
    ASSERT_EQ(closing.wait_for(20s), std::future_status::ready) << "close waited for an idle worker";
    closing.get();
    EXPECT_EQ(log.closed, 1);
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(TClientTest, DoReadCopiesTheChunkOfferedToTheLastReceive) {
    ScriptedServer server({[&](ServerPeer& peer) {
        peer.Write(Text("abc"));
        peer.ReadToEnd();
    }});
    TClient client(1, server.Address());
    EventLog log;
    log.Attach(client);

    Connect(client, log);
    // Wait for the second receive to start: DoRead goes by the chunk offered to it, not by the
    // bytes that came in.
    ASSERT_TRUE(RunFramesUntil([&] { return log.messages == 1 && client.isReceiving(); }));
    const Bytes read = client.DoRead();

    // The second receive is offered the room behind the three bytes, so the result has that
    // length, yet the copy starts at the beginning of the chunk and therefore begins with abc.
    ASSERT_EQ(read.size(), static_cast<std::size_t>(CircularBuffer::ChunkSize - 3));
    EXPECT_EQ(Bytes(read.begin(), read.begin() + 3), Text("abc"));
    client.DoClose();
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(TClientTest, APeerThatEndsItsSideLeavesTheConnectionToTheOwner) {
    struct Case {
        const char* name;
        void (*end)(ServerPeer&);
        Error report;
    };
    // 102008 is ERR_PeerDisconnect, reported for an orderly end of stream; a reset comes through
    // as the platform's own error.
    const Case cases[] = {
        {"FIN", [](ServerPeer& peer) { peer.ShutdownWrite(); }, {102008, ""}},
        {"RST", [](ServerPeer& peer) { peer.Reset(); }, {ECONNRESET, "ECONNRESET"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reset that beats the end of the handshake on the client's side would fail the connect.
        Signal connected;
        ScriptedServer server({[&](ServerPeer& peer) {
            peer.Await(connected);
            c.end(peer);
        }});
        TClient client(1, server.Address());
        EventLog log;
        log.Attach(client);

        Connect(client, log);
        connected.Set();
        ASSERT_TRUE(RunFramesUntil([&] { return !log.errors.empty(); }));

        EXPECT_THAT(log.errors, testing::ElementsAre(c.report));
        // The client reports the error but does not close itself; it stays connected until the
        // owner calls DoClose, which then raises the one close event.
        EXPECT_TRUE(client.isConnected());
        EXPECT_TRUE(client.isReceiving()) << "receiving ends with the failed receive";
        EXPECT_NO_THROW(client.DoClose());
        EXPECT_EQ(log.closed, 1);
        EXPECT_FALSE(client.isConnected());
        EXPECT_EQ(server.Finish(), "");
    }
}

TEST_F(TClientTest, AHalfClosedPeerStillReadsWhatIsSent) {
    Bytes received;
    ScriptedServer server({[&](ServerPeer& peer) {
        peer.ShutdownWrite();
        received = peer.Read(4);
    }});
    TClient client(1, server.Address());
    EventLog log;
    log.Attach(client);

    Connect(client, log);
    // The error awaited here is the end of the peer's stream; the client's sending direction
    // remains open, so the ping must still get through.
    ASSERT_TRUE(RunFramesUntil([&] { return !log.errors.empty(); }));
    client.DoSend(Text("ping"));
    ASSERT_TRUE(RunFramesUntil([&] { return server.Done(); }));

    EXPECT_EQ(server.Finish(), "");
    EXPECT_EQ(received, Text("ping"));
    client.DoClose();
}

TEST_F(TClientTest, SendingToAPeerThatHasGoneReportsAnErrorInsteadOfEndingTheProcess) {
    ScriptedServer server({[&](ServerPeer& peer) {
        peer.Read(4);
        peer.Close();
    }});
    TClient client(1, server.Address());
    EventLog log;
    log.Attach(client);

    Connect(client, log);
    client.DoSend(Text("ping"));
    const auto sendFailed = [&] {
        // The end of the peer's stream can be logged as well, with 102008, so look for the two
        // codes that sending to a closed peer can give.
        return std::ranges::any_of(log.errors,
                                   [](const Error& e) { return e.first == EPIPE || e.first == ECONNRESET; });
    };
    ASSERT_TRUE(RunFramesUntil([&] {
        // The first send after the peer closes can still succeed, because the kernel takes the
        // bytes before the peer answers with a reset, so keep sending until an error is logged. On
        // Linux a write to a broken connection raises SIGPIPE by default, which would end the test
        // process.
        client.DoSend(Text("more"));
        return sendFailed();
    }));

    EXPECT_TRUE(client.isConnected());
    EXPECT_NO_THROW(client.DoClose());
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(TClientTest, APeerThatStopsReadingGetsEveryByteOnceItReadsAgain) {
    const Bytes first = Pattern(16 << 20, 1);
    const Bytes second = Pattern(50000, 2);
    Bytes received;
    Signal paused;
    Signal resume;
    Signal readAll;
    ScriptedServer server({[&](ServerPeer& peer) {
                              received = peer.Read(1000);
                              paused.Set();
                              peer.Await(resume);
                              const Bytes rest = peer.Read(first.size() + second.size() - 1000);
                              received.insert(received.end(), rest.begin(), rest.end());
                              readAll.Set();
                              peer.ReadToEnd();
                          }},
                          {.receiveBufferSize = 4096});
    ObservedClient client(1, server.Address());
    EventLog log;
    log.Attach(client);

    Connect(client, log);
    client.DoSend(first);
    ASSERT_TRUE(RunFramesUntil([&] { return paused.IsSet(); }));
    // Far more than the socket buffers hold is still waiting, with one send in flight.
    ASSERT_TRUE(RunFramesUntil([&] { return client.isSending(); }));
    // More than 8388608 of the 16777216 bytes are still queued, though the server has read its
    // first 1000.
    EXPECT_GT(client.PendingBytes(), 8 << 20);
    // Queued behind a send in flight, these bytes must come after the whole of the first block.
    client.DoSend(second);
    resume.Set();
    // The server can have the last byte before the client has taken it out of its buffer, so wait
    // for both.
    ASSERT_TRUE(RunFramesUntil([&] { return readAll.IsSet() && client.PendingBytes() == 0; }, 60s));
    EXPECT_TRUE(log.errors.empty());
    client.DoClose();

    EXPECT_EQ(server.Finish(), "");
    Bytes expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_TRUE(received == expected);
}

TEST_F(TClientTest, CloseWithASendStuckInFlightReturnsAndTheNextConnectionStartsClean) {
    Signal paused;
    Signal closed;
    Bytes second;
    ScriptedServer server({[&](ServerPeer& peer) {
                               peer.Read(1000);
                               paused.Set();
                               // Holding the connection open without reading keeps the client's
                               // send stuck until DoClose has returned.
                               peer.Await(closed);
                           },
                           [&](ServerPeer& peer) {
                               // Bytes left over from the first connection would arrive here ahead
                               // of "next".
                               second = peer.Read(4);
                               peer.Write(Text("pong"));
                               peer.ReadToEnd();
                           }},
                          {.receiveBufferSize = 4096});
    ObservedClient client(1, server.Address());
    client.SetIntervalsForTests(1h, 1h);
    EventLog log;
    log.Attach(client);

    Connect(client, log);
    client.DoSend(Pattern(16 << 20));
    ASSERT_TRUE(RunFramesUntil([&] { return paused.IsSet() && client.isSending(); }));
    auto closing = std::async(std::launch::async, [&] { client.DoClose(); });
    ASSERT_EQ(closing.wait_for(20s), std::future_status::ready) << "close stalled behind the send";
    closing.get();
    closed.Set();
    EXPECT_EQ(log.closed, 1);

    Connect(client, log);
    client.DoSend(Text("next"));
    ASSERT_TRUE(RunFramesUntil([&] { return ReceivedCount(client) == 4; }));

    EXPECT_EQ(TakeReceived(client), Text("pong"));
    EXPECT_EQ(client.PendingBytes(), 0);
    EXPECT_EQ(log.connected, 2);
    EXPECT_TRUE(log.errors.empty());
    client.DoClose();
    EXPECT_EQ(server.Finish(), "");
    EXPECT_EQ(second, Text("next"));
}

TEST_F(TClientTest, ConnectsWhileConnectingAreIgnoredAndCloseAbandonsTheAttemptQuietly) {
    // An abandoned attempt can still reach the listener and use up one script, so there is a
    // second for the connection that follows.
    ScriptedServer server({[](ServerPeer& peer) { peer.ReadToEnd(); },
                           [](ServerPeer& peer) {
                               peer.ReadToEnd();
                           }});
    TClient client(1, server.Address());
    EventLog log;
    log.Attach(client);
    const std::size_t before = OpenDescriptors();

    client.DoConnect();
    client.DoConnect();
    client.DoClose();
    EXPECT_EQ(OpenDescriptors(), before);
    // Run what the abandoned connect may have queued; without this the zero counts below would
    // prove little.
    Testing::RunPostedWork();
    EXPECT_EQ(log.connected, 0);
    EXPECT_EQ(log.closed, 0);
    EXPECT_TRUE(log.errors.empty());

    Connect(client, log);
    EXPECT_EQ(log.connected, 1);
    client.DoClose();
    EXPECT_EQ(log.closed, 1);
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(TClientTest, CloseWhenNotConnectedDoesNothing) {
    TClient client(1, "127.0.0.1:" + std::to_string(ScriptedServer::UnusedPort()));
    EventLog log;
    log.Attach(client);

    client.DoClose();
    client.DoSend(Text("dropped"));

    EXPECT_EQ(log.closed, 0);
    EXPECT_FALSE(client.isConnected());
}

TEST_F(TClientTest, DisposeClosesAConnectedClientThenDropsItsListeners) {
    ScriptedServer server({[](ServerPeer& peer) {
        peer.ReadToEnd();
    }});
    TClient client(1, server.Address());
    EventLog log;
    log.Attach(client);

    Connect(client, log);
    client.Dispose();

    // The log still saw the close, so Dispose closes before it removes the listeners.
    EXPECT_EQ(log.closed, 1);
    EXPECT_FALSE(client.isConnected());
    EXPECT_TRUE(client.onConnected.Empty());
    EXPECT_TRUE(client.onClose.Empty());
    EXPECT_TRUE(client.onMessage.Empty());
    EXPECT_TRUE(client.onError.Empty());
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(TClientTest, AClientDestroyedByItsOwnListenerIsNotTouchedAgain) {
    std::unique_ptr<TClient> client;
    const auto destroy = [&client] {
        client.reset();
    };
    // Listed after the destroying listener of the same event: the raise ends before it.
    int lateCalls = 0;
    const auto late = [&lateCalls] {
        ++lateCalls;
    };
    struct Case {
        const char* name;
        std::function<void(TClient&)> destroyFrom;
        // Ends the connection from the test, for the close listeners.
        std::function<void(TClient&)> end;
    };
    const std::vector<Case> cases = {
        {"onConnected",
         [&](TClient& c) {
             c.onConnected += destroy;
             c.onConnected += late;
         },
         nullptr},
        {"onMessage",
         [&](TClient& c) {
             c.onMessage += destroy;
             c.onMessage += late;
         },
         nullptr},
        {"onError",
         [&](TClient& c) {
             c.onError += [&](int, const std::string&) {
                 destroy();
             };
             c.onError += [&](int, const std::string&) {
                 late();
             };
         },
         nullptr},
        {"onClose of DoClose",
         [&](TClient& c) {
             c.onClose += destroy;
             c.onClose += late;
         },
         [](TClient& c) {
             c.DoClose();
         }},
        {"onClose of Dispose",
         [&](TClient& c) {
             c.onClose += destroy;
             c.onClose += late;
         },
         [](TClient& c) {
             c.Dispose();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server({[](ServerPeer& peer) {
            peer.Write(Text("ping"));
            peer.ShutdownWrite();
            peer.ReadToEnd();
        }});
        client = std::make_unique<TClient>(1, server.Address());
        c.destroyFrom(*client);

        client->DoConnect();
        ASSERT_TRUE(RunFramesUntil([&] { return !client || (c.end && ReceivedCount(*client) == 4); }));
        if (client) {
            c.end(*client);
        }
        Testing::RunPostedWork();

        EXPECT_TRUE(client == nullptr);
        EXPECT_EQ(lateCalls, 0);
        server.Stop();
        server.Finish();
    }
}

TEST_F(TClientTest, WorkPostedForADestroyedClientIsDropped) {
    ScriptedServer server({[](ServerPeer& peer) {
        peer.ReadToEnd();
    }});
    auto client = std::make_unique<TClient>(1, server.Address());
    int events = 0;
    client->onConnected += [&] {
        ++events;
    };
    client->onError += [&](int, const std::string&) {
        ++events;
    };

    // Destroying the client closes its socket, whose connect then completes, cancelled or not,
    // into the main-thread queue.
    client->DoConnect();
    client.reset();
    // Callbacks queued for the client run here, after its destruction, so they must notice that it
    // is gone before touching it.
    Testing::RunPostedWork();

    EXPECT_EQ(events, 0);
    EXPECT_EQ(server.Finish(), "");
}

} // namespace
