/*
 * Runs a TcpSocket against a scripted peer on the loopback address and checks completions,
 * closing, end of data and partial sends, then the names SocketException gives to error numbers.
 * Completions arrive on another thread, so the tests pass results back through promises or read
 * them only after Close has returned. Waits on sends and receives under test are bounded at 20
 * seconds, so a lost completion fails the test instead of hanging it.
 */
#include "engine/net/TcpSocket.h"

#include "engine/net/IPAddress.h"
#include "engine/net/SocketException.h"
#include "support/ScriptedServer.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Engine::SocketResult;
using Engine::TcpSocket;
using Testing::ScriptedServer;
using Testing::ServerPeer;

Engine::IPEndPoint Loopback(int port) {
    return Engine::IPEndPoint(Engine::IPAddress::Parse("127.0.0.1"), port);
}

// The completion's result and the thread it ran on.
struct Completed {
    SocketResult result;
    std::thread::id thread;
};

// Turns the callback into a future. The lambda shares ownership of the promise because this
// function returns while the connect may still be running. A completion that comes before
// get_future is not lost, since the shared state keeps the value.
std::future<Completed> Connect(TcpSocket& socket, int port) {
    auto promise = std::make_shared<std::promise<Completed>>();
    socket.ConnectAsync(Loopback(port), [promise](const SocketResult& result) {
        promise->set_value({result, std::this_thread::get_id()});
    });
    return promise->get_future();
}

TEST(TcpSocketTest, CompletionsRunOnTheIoThreadWithThePlatformsErrorNumber) {
    TcpSocket socket;
    auto refused = Connect(socket, ScriptedServer::UnusedPort());

    ASSERT_EQ(refused.wait_for(20s), std::future_status::ready);
    const Completed completed = refused.get();
    EXPECT_EQ(completed.result.error, ECONNREFUSED);
    EXPECT_NE(completed.thread, std::this_thread::get_id());
}

TEST(TcpSocketTest, CloseEndsAReceiveInFlightBeforeItReturns) {
    // The peer sends nothing and only waits for the end, so the receive below stays pending until
    // Close cancels it.
    ScriptedServer server({[](ServerPeer& peer) {
        peer.ReadToEnd();
    }});
    TcpSocket socket;
    ASSERT_EQ(Connect(socket, server.Port()).get().result.error, 0);
    std::array<std::uint8_t, 16> into{};
    // Written by the completion without a lock. Reading it after Close is sound only because Close
    // waits for that completion.
    std::optional<SocketResult> received;
    socket.ReceiveAsync(into, [&](const SocketResult& result) { received = result; });

    socket.Close();

    // Once Close has returned, nothing writes into the receive's memory any more.
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->error, ECANCELED);
    EXPECT_EQ(server.Finish(), "");
}

TEST(TcpSocketTest, TheEndOfThePeersDataIsAReceiveOfNothing) {
    ScriptedServer server({[](ServerPeer& peer) {
        // Ends only the peer's sending direction, which the socket sees as a successful receive of
        // zero bytes, not as an error.
        peer.ShutdownWrite();
    }});
    TcpSocket socket;
    ASSERT_EQ(Connect(socket, server.Port()).get().result.error, 0);
    std::array<std::uint8_t, 16> into{};
    std::promise<SocketResult> received;
    socket.ReceiveAsync(into, [&](const SocketResult& result) { received.set_value(result); });

    auto result = received.get_future();
    ASSERT_EQ(result.wait_for(20s), std::future_status::ready);
    const SocketResult end = result.get();
    EXPECT_TRUE(end.Succeeded());
    EXPECT_EQ(end.bytesTransferred, 0u);
    EXPECT_EQ(server.Finish(), "");
}

TEST(TcpSocketTest, TrySendTakesWhatFitsAndLeavesTheRestToTheAsynchronousSend) {
    // Declared before the server because its script holds references to these variables, and
    // locals are destroyed in reverse order.
    Testing::Signal full;
    Testing::Bytes received;
    std::size_t expected = 0;
    ScriptedServer server({[&](ServerPeer& peer) {
                              peer.Await(full);
                              received = peer.ReadToEnd();
                          }},
                          {.receiveBufferSize = 4096});
    TcpSocket socket;
    ASSERT_EQ(Connect(socket, server.Port()).get().result.error, 0);

    // A peer that does not read fills the socket's buffers, and then a send would have to wait.
    const std::array<std::uint8_t, 4096> piece{1, 2, 3};
    std::optional<SocketResult> sent;
    // An empty result means the send would have to wait. The cap of 64 << 20 = 67108864 bytes ends
    // the loop if that never happens, and the check after it then fails.
    while ((sent = socket.TrySend(piece)) && expected < (64u << 20)) {
        ASSERT_TRUE(sent->Succeeded());
        ASSERT_GT(sent->bytesTransferred, 0u);
        // A send may take only part of the piece, so the accepted bytes are summed, not the
        // pieces.
        expected += sent->bytesTransferred;
    }
    EXPECT_FALSE(sent.has_value()) << "no wait after " << expected << " bytes";
    std::promise<SocketResult> finished;
    // Started while the buffers are full and before the peer is released, so it begins as a send
    // that has to wait.
    socket.SendAsync(piece, [&](const SocketResult& result) { finished.set_value(result); });
    full.Set();
    auto last = finished.get_future();
    ASSERT_EQ(last.wait_for(20s), std::future_status::ready);
    const SocketResult rest = last.get();
    ASSERT_TRUE(rest.Succeeded());
    expected += rest.bytesTransferred;
    // The peer reads to the end of the stream, so its script cannot finish until the socket
    // closes.
    socket.Close();

    EXPECT_EQ(server.Finish(), "");
    EXPECT_EQ(received.size(), expected);
    EXPECT_EQ(received[0], 1);
}

TEST(TcpSocketTest, ErrorsCarryTheirSymbolicNames) {
    EXPECT_EQ(Engine::SocketException::ErrorName(ECONNREFUSED), "ECONNREFUSED");
    EXPECT_EQ(Engine::SocketException::ErrorName(ENOTCONN), "ENOTCONN");
    // A number without a symbolic name comes back as its decimal text.
    EXPECT_EQ(Engine::SocketException::ErrorName(99999), "99999");
    const Engine::SocketException error(ECONNRESET);
    EXPECT_EQ(error.ErrorCode(), ECONNRESET);
    EXPECT_EQ(error.Message(), "ECONNRESET");
}

} // namespace
