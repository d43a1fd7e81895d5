/*
 * Drives SocketClient against a scripted server and checks which events it raises, in which order,
 * and what becomes of each request. Send hands back a shared record whose state moves from REQUIRE
 * to success or failure as replies, time-outs or a close are handled, and that happens while the
 * test runs frames. The fixture owns the event log and a clock moved by hand, so request ages are
 * exact. Signals hold the server back wherever two writes must arrive apart, or a listener must be
 * in place first. Most tests end by closing the client and then calling Finish, because the script
 * reads until the connection ends.
 */
#include "corvane/utils/network/socket/SocketClient.h"

#include "corvane/utils/network/socket/ForwardBaseMsg.h"
#include "corvane/utils/network/socket/SocketTrailer.h"
#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/base/Exception.h"
#include "engine/base/StandardOutput.h"
#include "engine/loop/PlayerLoop.h"
#include "support/FramePump.h"
#include "support/ScriptedServer.h"
#include "support/StaticsFixture.h"
#include "support/corvane/PostedWork.h"
#include "support/corvane/SocketEventLog.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Corvane::Utils::Network;
using Corvane::Utils::GameTaskUtil;
using Testing::Bytes;
using Testing::RunFramesUntil;
using Testing::ScriptedServer;
using Testing::ServerPeer;
using Testing::Signal;
using Error = std::pair<int, std::string>;
using State = SocketMsgRequireState;

// A request without a body: four length bytes, which hold 7, and the seven bytes they count.
// Requests carry no trailer, unlike the packets a server sends.
constexpr std::size_t kRequestSize = 11;
constexpr std::uint8_t kResponse = 2;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

SocketBaseMsg Message(int cmd, std::uint8_t state, int seq, Bytes body = {}) {
    return SocketBaseMsg(TyvoSocketModule::COMMON, cmd, state, seq, std::move(body));
}

// What a server sends: the message, then its trailer.
Bytes Packet(const SocketBaseMsg& msg) {
    // The trailer is worked out from the message's own checksum, so a test that wants a bad one
    // has to damage the finished packet.
    const auto trailer = SocketTrailer::FromCheckValue(msg.crc());
    return Concat({msg.ToByteArray(true), Bytes(trailer.begin(), trailer.end())});
}

// Answers command 1 by default; the client pairs it with a request through seq.
Bytes Reply(int seq, Bytes body = {}) {
    return Packet(Message(1, kResponse, seq, std::move(body)));
}

// What a client raised; messages as their wire bytes. The trace has every event in order.
struct EventLog : Testing::SocketEventLog {
    std::vector<Bytes> parsed;
    std::vector<bool> parsedIsError;
    std::vector<std::string> trace;

    // Runs before a test adds its own listeners, so the log has noted an event by the time such a
    // listener closes the client, destroys it or throws.
    void Attach(SocketClient& client) {
        SocketEventLog::Attach(client);
        // The listeners keep a pointer to this log, so it must not move or die before the client.
        // Assigning a fresh log to it is fine, as the address stays the same.
        client.onPacketParse += [this](const SocketBaseMsg& msg) {
            parsed.push_back(msg.ToByteArray(true));
            parsedIsError.push_back(msg.isError());
            trace.push_back("parse " + std::to_string(msg.seq()));
        };
        client.onClose += [this] {
            trace.emplace_back("close");
        };
        client.onMessage += [this] {
            trace.emplace_back("message");
        };
        client.onError += [this](int code, const std::string&) {
            trace.push_back("error " + std::to_string(code));
        };
    }
};

class SocketClientTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        GameTaskUtil::Instance();
    }

    // A client on the fake clock, with its events logged.
    std::unique_ptr<SocketClient> MakeClient(const std::string& address) {
        auto client = std::make_unique<SocketClient>(7, address, Engine::ProtocolType::Tcp);
        // The clock reads the member at every call, so adding to now ages the waiting requests at
        // once. It does not set the time stored in a send record, which comes from the system
        // clock.
        client->SetClockForTests([this] { return now; });
        log.Attach(*client);
        return client;
    }

    void Connect(SocketClient& client) {
        // Counts are taken before connecting, because the log may already hold a connection or
        // errors from earlier in the same test. Waiting for an error too makes a refused
        // connection fail here at once.
        const int connected = log.connected;
        const std::size_t errors = log.errors.size();
        client.DoConnect();
        ASSERT_TRUE(RunFramesUntil([&] { return log.connected > connected || log.errors.size() > errors; }));
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(client.isConnected());
    }

    // The record is shared with the client, so a test can hold on to it and watch its state change
    // later.
    static std::shared_ptr<SocketMsgSendData> Send(SocketClient& client, int cmd = 1) {
        return client.DoSend<ForwardBaseMsg>(TyvoSocketModule::COMMON, cmd);
    }

    // One frame that runs the time-out check once.
    static void RunCheck() { Engine::PlayerLoop::RunFrame(0.5f); }

    using Arm = std::function<void(SocketClient&)>;

    // Connects a client with a listener that arm adds after the log's, has the server send a reply,
    // a reply with a bad trailer and another reply in one write, then runs end (when given) once
    // the client is gone or has parsed both good replies. Answers the events raised.
    std::vector<std::string> TraceOfArrival(std::unique_ptr<SocketClient>& client, const Arm& arm, const Arm& end) {
        // Only the last trailer byte is flipped. The length field stays correct, so the client can
        // still find where the third packet starts.
        Bytes bad = Reply(2);
        bad.back() ^= 0xFF;
        const Bytes arrival = Concat({Reply(1), bad, Reply(3)});
        log = {};
        // The server sends only once the listener is armed: bytes written at once could be handled
        // in the same frame as the connection, before arm runs.
        Signal armed;
        ScriptedServer server({[&](ServerPeer& peer) {
            peer.Await(armed);
            peer.Write(arrival);
            peer.ReadToEnd();
        }});
        // The caller's own pointer is filled, so that a listener can reset it and the code below
        // can see that the client is gone.
        client = MakeClient(server.Address());
        Connect(*client);
        arm(*client);
        armed.Set();
        // Three ways to finish: a listener destroyed the client, a listener closed it, or both
        // good replies came through.
        EXPECT_TRUE(RunFramesUntil([&] { return !client || log.closed > 0 || log.parsed.size() == 2; }));
        if (client && end) {
            end(*client);
        }
        // Runs what is still posted before the trace is returned, so an event raised after the
        // close or the destruction would show up in it.
        Testing::RunPostedWork();
        EXPECT_EQ(server.Finish(), "");
        return log.trace;
    }

    // In milliseconds; tests move it forward by hand.
    std::int64_t now = 1000000;
    EventLog log;
    Engine::StandardOutputCapture output;
};

TEST_F(SocketClientTest, ARequestGoesOutNumberedAndItsReplyCompletesIt) {
    // Filled before the server writes its reply, so it is complete once that reply has been
    // parsed.
    Bytes request;
    ScriptedServer server({[&](ServerPeer& peer) {
        request = peer.Read(kRequestSize);
        peer.Write(Reply(1, {0xAA, 0xBB, 0xCC}));
        peer.ReadToEnd();
    }});
    auto client = MakeClient(server.Address());

    Connect(*client);
    // The two readings enclose the send, which shows that the record is stamped with the real time
    // and not with the fake clock.
    const auto before = std::chrono::system_clock::now();
    const auto record = Send(*client);
    const auto after = std::chrono::system_clock::now();
    EXPECT_EQ(record->seq, 1);
    EXPECT_EQ(record->state, State::REQUIRE);
    EXPECT_EQ(record->time, client->LastSendTimeMs());
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    EXPECT_GE(record->time, duration_cast<milliseconds>(before.time_since_epoch()).count());
    EXPECT_LE(record->time, duration_cast<milliseconds>(after.time_since_epoch()).count());
    ASSERT_TRUE(RunFramesUntil([&] { return !log.parsed.empty(); }));

    // Length 7 in the first four bytes; the last four hold the sequence id 1.
    EXPECT_EQ(request, (Bytes{0x00, 0x00, 0x00, 0x07, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(record->state, State::RESPONSE_SUCCESS);
    EXPECT_THAT(log.parsed, testing::ElementsAre(Message(1, kResponse, 1, {0xAA, 0xBB, 0xCC}).ToByteArray()));
    // Only a lower bound: TCP may deliver the reply in several pieces, and the number of arrivals
    // is not fixed.
    EXPECT_GE(log.messages, 1);
    EXPECT_TRUE(log.errors.empty());
    // Having handled one arrival, the client must be waiting for the next.
    EXPECT_TRUE(RunFramesUntil([&] { return client->isReceiving(); }));
    client->DoClose();
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(SocketClientTest, MessagesArriveWhole) {
    Bytes big(20000);
    for (std::size_t i = 0; i < big.size(); ++i) {
        // The pattern repeats only every 256 bytes, so a lost, doubled or swapped piece of the
        // body changes the result.
        big[i] = static_cast<std::uint8_t>(i * 13);
    }
    // Its sequence id 0 matches no waiting request, since the one sent in that case has id 1.
    const SocketBaseMsg push = Message(44, 4, 0, {'h', 'i'});
    struct Case {
        const char* name;
        int requests;
        std::function<void(ServerPeer&)> deliver;
        std::vector<Bytes> parsed;
        // Listed by request, in the order of sending, whereas parsed follows the order of arrival.
        // In the case with two replies the second request is answered first.
        std::vector<State> states;
        std::vector<bool> isError;
    };
    // RESPONSE_SUCCESS says that an answer came, not that it was a good one: the reply with state
    // 18 counts as an error message and still completes its request.
    const std::vector<Case> cases = {
        {"one byte per write",
         1,
         [](ServerPeer& peer) {
             peer.WriteEachByte(Reply(1, {1, 2, 3}));
         },
         {Message(1, kResponse, 1, {1, 2, 3}).ToByteArray()},
         {State::RESPONSE_SUCCESS},
         {false}},
        {"two replies in one write, the later request first",
         2,
         [](ServerPeer& peer) {
             peer.Write(Concat({Reply(2), Reply(1, {9})}));
         },
         {Message(1, kResponse, 2).ToByteArray(), Message(1, kResponse, 1, {9}).ToByteArray()},
         {State::RESPONSE_SUCCESS, State::RESPONSE_SUCCESS},
         {false, false}},
        {"a reply over three chunks",
         1,
         [&](ServerPeer& peer) { peer.Write(Reply(1, big)); },
         {Message(1, kResponse, 1, big).ToByteArray()},
         {State::RESPONSE_SUCCESS},
         {false}},
        {"an error reply still answers its request",
         1,
         [](ServerPeer& peer) { peer.Write(Packet(Message(1, 18, 1))); },
         {Message(1, 18, 1).ToByteArray()},
         {State::RESPONSE_SUCCESS},
         {true}},
        {"a push answers nothing",
         1,
         [&](ServerPeer& peer) { peer.Write(Packet(push)); },
         {push.ToByteArray()},
         {State::REQUIRE},
         {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log = {};
        ScriptedServer server({[&](ServerPeer& peer) {
            // All requests are read before anything is delivered, so no reply can overtake the
            // request it answers.
            peer.Read(kRequestSize * static_cast<std::size_t>(c.requests));
            c.deliver(peer);
            peer.ReadToEnd();
        }});
        auto client = MakeClient(server.Address());
        Connect(*client);
        std::vector<std::shared_ptr<SocketMsgSendData>> records;
        for (int i = 0; i < c.requests; ++i) {
            records.push_back(Send(*client));
        }

        ASSERT_TRUE(RunFramesUntil([&] { return log.parsed.size() == c.parsed.size(); }));
        EXPECT_EQ(log.parsed, c.parsed);
        EXPECT_EQ(log.parsedIsError, c.isError);
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i]->state, c.states[i]) << "request " << i;
        }
        EXPECT_TRUE(log.errors.empty());
        client->DoClose();
        EXPECT_EQ(server.Finish(), "");
    }
}

TEST_F(SocketClientTest, AMessageWithABadTrailerIsDroppedAndTheNextOneStillArrives) {
    Bytes bad = Reply(1);
    bad.back() ^= 0xFF;
    ScriptedServer server({[&](ServerPeer& peer) {
        // Waits for both requests, or the second reply might arrive before its request was sent.
        peer.Read(2 * kRequestSize);
        peer.Write(Concat({bad, Reply(2)}));
        peer.ReadToEnd();
    }});
    auto client = MakeClient(server.Address());
    Connect(*client);
    const auto first = Send(*client);
    const auto second = Send(*client);

    ASSERT_TRUE(RunFramesUntil([&] { return !log.parsed.empty(); }));

    EXPECT_THAT(log.errors, testing::ElementsAre(Error(-26, "CRC校验不合法")));
    EXPECT_THAT(log.parsed, testing::ElementsAre(Message(1, kResponse, 2).ToByteArray()));
    // The dropped reply does not count as an answer, so its request goes on waiting.
    EXPECT_EQ(first->state, State::REQUIRE);
    EXPECT_EQ(second->state, State::RESPONSE_SUCCESS);
    client->DoClose();
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(SocketClientTest, ABadLengthFailsEveryArrivalUntilTheNextConnection) {
    Signal failedOnce;
    ScriptedServer server({[&](ServerPeer& peer) {
                               // The length field reads 0, while even a message without a body
                               // needs 7.
                               peer.Write(Bytes{0x00, 0x00, 0x00, 0x00, 0x01});
                               // Keeps the two writes apart. Arriving together they could be
                               // handled in one pass and give a single error.
                               peer.Await(failedOnce);
                               peer.Write(Reply(5));
                               peer.ReadToEnd();
                           },
                           [&](ServerPeer& peer) {
                               peer.Write(Reply(5));
                               peer.ReadToEnd();
                           }});
    auto client = MakeClient(server.Address());

    Connect(*client);
    ASSERT_TRUE(RunFramesUntil([&] { return log.errors.size() == 1; }));
    failedOnce.Set();
    // The second arrival is a correct packet and fails all the same, because the bad length is
    // still at the front of the buffered bytes.
    ASSERT_TRUE(RunFramesUntil([&] { return log.errors.size() == 2; }));
    EXPECT_THAT(log.errors, testing::Each(Error(102010, "")));
    EXPECT_TRUE(log.parsed.empty());
    const std::string line = "ip: " + server.Address() + " ==> System.Exception: 数据长度错误: 4";
    EXPECT_THAT(output.Lines(), testing::Contains(line));

    // Closing and connecting again starts with an empty buffer, so the same reply now gets through
    // and adds no error.
    client->DoClose();
    Connect(*client);
    ASSERT_TRUE(RunFramesUntil([&] { return !log.parsed.empty(); }));
    EXPECT_THAT(log.parsed, testing::ElementsAre(Message(1, kResponse, 5).ToByteArray()));
    EXPECT_EQ(log.errors.size(), 2u);
    client->DoClose();
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(SocketClientTest, APacketCutOffByTheDisconnectDoesNotSpoilTheNextConnection) {
    const Bytes reply = Reply(3, {7, 7, 7});
    ScriptedServer server({[&](ServerPeer& peer) {
                               // Nine of the message's 14 bytes: the length is known but the body
                               // is incomplete, so the client has to keep the piece and wait for
                               // more.
                               peer.Write(Bytes(reply.begin(), reply.begin() + 9));
                               // Ends only the server's sending side. The client sees the end of
                               // the stream and reports it, and the server can still read until
                               // the client closes.
                               peer.ShutdownWrite();
                               peer.ReadToEnd();
                           },
                           [&](ServerPeer& peer) {
                               peer.Write(reply);
                               peer.ReadToEnd();
                           }});
    auto client = MakeClient(server.Address());

    Connect(*client);
    ASSERT_TRUE(RunFramesUntil([&] { return !log.errors.empty(); }));
    EXPECT_THAT(log.errors, testing::ElementsAre(Error(102008, "")));
    // The kept piece has to go with the old connection. Left in place, its nine bytes would be
    // read as the start of the next packet.
    client->DoClose();
    Connect(*client);
    ASSERT_TRUE(RunFramesUntil([&] { return !log.parsed.empty(); }));

    EXPECT_THAT(log.parsed, testing::ElementsAre(Message(1, kResponse, 3, {7, 7, 7}).ToByteArray()));
    EXPECT_EQ(log.errors.size(), 1u);
    client->DoClose();
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(SocketClientTest, AFailingListenerEndsThePassAndTheRestWaitsForTheNextArrival) {
    Signal failed;
    ScriptedServer server({[&](ServerPeer& peer) {
        peer.Write(Concat({Reply(1), Reply(2)}));
        peer.Await(failed);
        peer.Write(Reply(3));
        peer.ReadToEnd();
    }});
    auto client = MakeClient(server.Address());
    bool thrown = false;
    // Added after the log's listener, so the message it fails on is already counted in parsed.
    client->onPacketParse += [&](const SocketBaseMsg&) {
        // Throws only for the first message; the later ones must go through.
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("listener failed");
        }
    };

    Connect(*client);
    ASSERT_TRUE(RunFramesUntil([&] { return !log.errors.empty(); }));
    EXPECT_THAT(log.errors, testing::ElementsAre(Error(102010, "")));
    EXPECT_EQ(log.parsed.size(), 1u) << "only the message the listener failed on";
    EXPECT_THAT(output.Lines(), testing::Contains("ip: " + server.Address() + " ==> listener failed"));
    // Reply 2 is already buffered but is parsed only when new bytes arrive. The server now sends
    // reply 3, and both come out in order, while the first message is not raised a second time.
    failed.Set();
    ASSERT_TRUE(RunFramesUntil([&] { return log.parsed.size() == 3; }));

    EXPECT_EQ(log.parsed[1], Message(1, kResponse, 2).ToByteArray());
    EXPECT_EQ(log.parsed[2], Message(1, kResponse, 3).ToByteArray());
    client->DoClose();
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(SocketClientTest, NothingIsRaisedAfterACloseFromAListenerInTheMiddleOfParsing) {
    struct Case {
        const char* name;
        Arm closeFrom;
        std::vector<std::string> trace;
    };
    // Each trace ends with the close although more packets are buffered. Closing from onMessage,
    // for example, leaves all three packets unparsed, and closing at the bad trailer leaves out
    // reply 3.
    const std::vector<Case> cases = {
        {"onMessage",
         [](SocketClient& c) {
             c.onMessage += [&c] {
                 c.DoClose();
             };
         },
         {"message", "close"}},
        {"onPacketParse",
         [](SocketClient& c) {
             c.onPacketParse += [&c](const SocketBaseMsg&) {
                 c.DoClose();
             };
         },
         {"message", "parse 1", "close"}},
        {"onError of a bad trailer",
         [](SocketClient& c) {
             c.onError += [&c](int, const std::string&) {
                 c.DoClose();
             };
         },
         {"message", "parse 1", "error -26", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SocketClient> client;
        EXPECT_EQ(TraceOfArrival(client, c.closeFrom, nullptr), c.trace);
        // DoClose called in the middle of parsing raises onClose once, with no second one as the
        // parsing unwinds.
        EXPECT_EQ(log.closed, 1);
    }
}

TEST_F(SocketClientTest, AClientDestroyedByItsOwnListenerIsNotTouchedAgain) {
    // Lives outside the loop because the listeners refer to this variable and reset it themselves.
    std::unique_ptr<SocketClient> client;
    const auto destroy = [&client] {
        client.reset();
    };
    // Listed after the destroying listener of the same event: the raise ends before it.
    const auto late = [this] {
        log.trace.push_back("late listener");
    };
    struct Case {
        const char* name;
        Arm destroyFrom;
        Arm end;
        std::vector<std::string> trace;
    };
    // The first three traces have no close in them: destroying a client raises no onClose. None
    // may contain the late listener either, since the event that was being raised went away with
    // the client.
    const std::vector<Case> cases = {
        {"onMessage",
         [&](SocketClient& c) {
             c.onMessage += destroy;
             c.onMessage += late;
         },
         nullptr,
         {"message"}},
        {"onPacketParse",
         [&](SocketClient& c) {
             // Wrapped because this event passes a message, which destroy does not take.
             c.onPacketParse += [&](const SocketBaseMsg&) {
                 destroy();
             };
             c.onPacketParse += [&](const SocketBaseMsg&) {
                 late();
             };
         },
         nullptr,
         {"message", "parse 1"}},
        {"onError of a bad trailer",
         [&](SocketClient& c) {
             c.onError += [&](int, const std::string&) {
                 destroy();
             };
             c.onError += [&](int, const std::string&) {
                 late();
             };
         },
         nullptr,
         {"message", "parse 1", "error -26"}},
        {"onClose of DoClose",
         [&](SocketClient& c) {
             c.onClose += destroy;
             c.onClose += late;
         },
         [](SocketClient& c) { c.DoClose(); },
         {"message", "parse 1", "error -26", "parse 3", "close"}},
        {"onClose of Dispose",
         [&](SocketClient& c) {
             c.onClose += destroy;
             c.onClose += late;
         },
         [](SocketClient& c) { c.Dispose(); },
         {"message", "parse 1", "error -26", "parse 3", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceOfArrival(client, c.destroyFrom, c.end), c.trace);
        EXPECT_TRUE(client == nullptr);
    }
}

TEST_F(SocketClientTest, UnansweredRequestsFailOnePerCheckOnceTheyAreFiveSecondsOld) {
    // Silent: it reads and never answers.
    ScriptedServer server({[&](ServerPeer& peer) {
        peer.ReadToEnd();
    }});
    auto client = MakeClient(server.Address());
    Connect(*client);
    const auto first = Send(*client, 1);
    // The first request is now 100 ms older than the other two, which share the same age.
    now += 100;
    const auto second = Send(*client, 2);
    const auto third = Send(*client, 3);

    // The first request is 4999 ms old and the others 4899 ms, so nothing is due yet.
    now += 4899;
    RunCheck();
    EXPECT_TRUE(log.errors.empty()) << "4999 ms old";
    // Exactly 5000 ms is enough to fail the first request; the others are at 4900 ms.
    now += 1;
    RunCheck();
    EXPECT_EQ(first->state, State::RESPONSE_FAILED);
    EXPECT_EQ(second->state, State::REQUIRE);
    // The second and third both reach 5000 ms, but one check fails only one request, so the third
    // has to wait for the next run.
    now += 100;
    RunCheck();
    EXPECT_EQ(second->state, State::RESPONSE_FAILED);
    EXPECT_EQ(third->state, State::REQUIRE);
    RunCheck();
    // One check more than needed: it must not report a request that has already failed.
    RunCheck();

    const Error timeOut(-25, "发送消息后等待回复超时");
    // Three entries and no more, so each request is reported once.
    EXPECT_THAT(log.errors, testing::ElementsAre(timeOut, timeOut, timeOut));
    EXPECT_EQ(third->state, State::RESPONSE_FAILED);
    EXPECT_THAT(output.Lines(),
                testing::IsSupersetOf({"OnMsgTimeOut = 0, 1", "OnMsgTimeOut = 0, 2", "OnMsgTimeOut = 0, 3"}));
    client->DoClose();
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(SocketClientTest, ARequestSentWhileDisconnectedWaitsAndTimesOutOnceConnected) {
    Bytes wire;
    ScriptedServer server({[&](ServerPeer& peer) {
        wire = peer.ReadToEnd();
    }});
    auto client = MakeClient(server.Address());

    const auto record = Send(*client);
    EXPECT_EQ(record->state, State::REQUIRE);
    // Longer than the five-second limit, so the request is overdue before there is any connection.
    now += 6000;
    RunCheck();
    EXPECT_TRUE(log.errors.empty()) << "no check runs before the first connect";
    Connect(*client);
    // The age counts from the send and not from the connect, so the first check after connecting
    // fails the request.
    RunCheck();

    EXPECT_THAT(log.errors, testing::ElementsAre(Error(-25, "发送消息后等待回复超时")));
    EXPECT_EQ(record->state, State::RESPONSE_FAILED);
    client->DoClose();
    EXPECT_EQ(server.Finish(), "");
    // Read after Finish, when the script has stored its result. The waiting request was never
    // written, not even once the connection was there.
    EXPECT_TRUE(wire.empty());
}

TEST_F(SocketClientTest, CloseFailsTheWaitingRequestsAndStopsTheCheck) {
    ScriptedServer server({[&](ServerPeer& peer) {
        peer.ReadToEnd();
    }});
    auto client = MakeClient(server.Address());
    Connect(*client);
    const auto first = Send(*client);
    const auto second = Send(*client);

    client->DoClose();
    // Far beyond the limit, so a check that still ran would have something to report.
    now += 60000;
    RunCheck();

    EXPECT_EQ(first->state, State::RESPONSE_FAILED);
    EXPECT_EQ(second->state, State::RESPONSE_FAILED);
    EXPECT_EQ(log.closed, 1);
    // Closing fails the waiting requests through their records alone; onError is not raised for
    // them.
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(SocketClientTest, SequenceIdsWrapToZeroAndAWaitingIdIsRefused) {
    Bytes wire;
    Signal read;
    ScriptedServer server({[&](ServerPeer& peer) {
        wire = peer.Read(4 * kRequestSize);
        read.Set();
    }});
    auto client = MakeClient(server.Address());
    Connect(*client);
    // The next id is this value plus one. The last id used is 2147483646, after which counting
    // starts again at 0, so 2147483647 is never handed out.
    client->SetSeqIdForTests(2147483645);

    EXPECT_EQ(Send(*client)->seq, 2147483646);
    EXPECT_EQ(Send(*client)->seq, 0);
    EXPECT_EQ(Send(*client)->seq, 1);
    // Id 0 belongs to a request that is still unanswered, and a second one would make the reply
    // ambiguous. The refusal uses up no id: the next send gets 2.
    EXPECT_THROW(client->DoSend(Message(1, 1, 0)), Engine::ArgumentException);
    EXPECT_EQ(Send(*client)->seq, 2);
    // The script ends right after its read instead of waiting for the client to close, so the test
    // waits until all four requests have arrived.
    ASSERT_TRUE(RunFramesUntil([&] { return read.IsSet(); }));

    EXPECT_EQ(server.Finish(), "");
    const auto seqOf = [](int seq) {
        return Message(1, 1, seq).ToByteArray();
    };
    // The refused message would stand between ids 1 and 2 if any of it had been written.
    EXPECT_EQ(wire, Concat({seqOf(2147483646), seqOf(0), seqOf(1), seqOf(2)}));
    client->DoClose();
}

TEST_F(SocketClientTest, ListenersMaySendFromEveryEvent) {
    Bytes wire;
    ScriptedServer server({[&](ServerPeer& peer) {
        wire = peer.Read(kRequestSize);
        peer.Write(Reply(1));
        const Bytes next = peer.Read(kRequestSize);
        wire.insert(wire.end(), next.begin(), next.end());
        peer.Write(Reply(2));
        peer.ReadToEnd();
    }});
    auto client = MakeClient(server.Address());
    std::vector<std::shared_ptr<SocketMsgSendData>> records;
    // The first request goes out from inside the connected event, before Connect has returned to
    // the test.
    client->onConnected += [&] {
        records.push_back(Send(*client));
    };
    // An empty raw send takes the connection lock and queues nothing.
    client->onMessage += [&] {
        client->DoSend(std::span<const std::uint8_t>());
    };
    client->onPacketParse += [&](const SocketBaseMsg& msg) {
        // Without this condition the reply to the second request would trigger a third, which the
        // script does not answer.
        if (msg.seq() == 1) {
            records.push_back(Send(*client, 2));
        }
    };

    Connect(*client);
    ASSERT_TRUE(RunFramesUntil([&] { return log.parsed.size() == 2; }));

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->state, State::RESPONSE_SUCCESS);
    EXPECT_EQ(records[1]->state, State::RESPONSE_SUCCESS);
    // The server stores the second request before it answers, so wire is complete once both
    // replies are parsed.
    EXPECT_EQ(wire, Concat({Message(1, 1, 1).ToByteArray(), Message(2, 1, 2).ToByteArray()}));
    client->DoClose();
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(SocketClientTest, TransportErrorsAreRaisedAgainOnTheClient) {
    auto client = MakeClient("127.0.0.1:" + std::to_string(ScriptedServer::UnusedPort()));

    // Connect is not used here because it insists on a connection.
    client->DoConnect();
    ASSERT_TRUE(RunFramesUntil([&] { return !log.errors.empty(); }));

    // 111 is the Linux number of this error, and the text is its symbolic name.
    EXPECT_THAT(log.errors, testing::ElementsAre(Error(111, "ECONNREFUSED")));
    EXPECT_FALSE(client->isConnected());
}

TEST_F(SocketClientTest, DisposeClosesTheTransportAndDropsEveryListener) {
    ScriptedServer server({[&](ServerPeer& peer) {
        peer.ReadToEnd();
    }});
    auto client = MakeClient(server.Address());
    Connect(*client);
    const auto record = Send(*client);

    client->Dispose();

    // The log still heard the close, so onClose is raised before the listeners are dropped.
    EXPECT_EQ(log.closed, 1);
    EXPECT_EQ(record->state, State::RESPONSE_FAILED);
    EXPECT_FALSE(client->isConnected());
    EXPECT_TRUE(client->onConnected.Empty());
    EXPECT_TRUE(client->onClose.Empty());
    EXPECT_TRUE(client->onMessage.Empty());
    EXPECT_TRUE(client->onError.Empty());
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(SocketClientTest, OnlyTcpIsSupported) {
    try {
        // The protocol is refused in the constructor, so there is never a client object to clean
        // up.
        SocketClient client(1, "127.0.0.1:9000", Engine::ProtocolType::Udp);
        FAIL() << "created a UDP client";
    } catch (const Engine::NotSupportedException& error) {
        EXPECT_EQ(error.Message(), "不支持的协议类型：Udp");
    }
    // With host and port given apart, a port that is not a number is refused while the client is
    // being constructed.
    EXPECT_THROW(SocketClient(1, "127.0.0.1", "x", Engine::ProtocolType::Tcp), Engine::FormatException);
}

} // namespace
