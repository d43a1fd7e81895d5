/*
 * Pins the numeric and text values of the socket layer's constants, enums and error codes to
 * literals. The tests share no state and open no socket, so a failure means that a declared value
 * changed. Other tests lean on the same values: the parser tests build packets around a 7-byte
 * head and a 2-byte trailer, and the client tests expect codes such as -21 and 102008.
 */
#include "corvane/utils/network/socket/SocketConstant.h"

#include "corvane/utils/network/socket/SocketErrorConstant.h"
#include "corvane/utils/network/socket/SocketMsgType.h"
#include "corvane/utils/network/socket/TyvoSocketModule.h"

#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using namespace Corvane::Utils::Network;

TEST(SocketConstantTest, TimingsSizesAndSwitches) {
    EXPECT_EQ(SocketConstant::INTERVAL_SEND, 200);
    EXPECT_EQ(SocketConstant::INTERVAL_RECEIVE, 1000);
    EXPECT_EQ(SocketConstant::INTERVAL_MAIN_UPDATE, 500);
    EXPECT_EQ(SocketConstant::RECEIVE_LENGTH, 1024);
    EXPECT_EQ(SocketConstant::TCP_TIME_OUT, 5000);
    EXPECT_EQ(SocketConstant::CRC_SIZE, 2);
    EXPECT_EQ(SocketConstant::PACKET_LENGTH_SIZE, 4);
    // Module, command and flag take one byte each and the sequence number takes four, which makes
    // 7.
    EXPECT_EQ(SocketConstant::PACKET_HEAD_SIZE, 7);
    // Limits the length field, head and body together; the two trailer bytes come on top, so the
    // largest packet takes 1048562 bytes on the wire.
    EXPECT_EQ(SocketConstant::PACKET_MAX_SIZE, std::int64_t{1048560});
    EXPECT_FALSE(SocketConstant::SOCKET_LOG_ENABLE);
    EXPECT_TRUE(SocketConstant::SKIP_HEART);
    EXPECT_FALSE(SocketConstant::SKIP_LEAGUE);
    EXPECT_FALSE(SocketConstant::SKIP_ADDRESS_GET);
    EXPECT_FALSE(SocketConstant::SKIP_MAP_LOAD);
    EXPECT_FALSE(SocketConstant::SKIP_RANK_INFO);
    EXPECT_FALSE(SocketConstant::SKIP_SOCKET_TIME_OUT);
}

TEST(SocketConstantTest, HeadFlagsAndModules) {
    // Each value is a separate power of two, so no two flags share a bit.
    const std::pair<SocketMsgType, int> flags[] = {
        {SocketMsgType::CLIENT_REQUIRE, 1},  {SocketMsgType::SERVER_RESPONSE, 2}, {SocketMsgType::SERVER_REQUIRE, 4},
        {SocketMsgType::CLIENT_RESPONSE, 8}, {SocketMsgType::ERROR, 16},
    };
    for (const auto& [flag, value] : flags) {
        EXPECT_EQ(static_cast<int>(flag), value);
    }
    EXPECT_EQ(static_cast<int>(TyvoSocketModule::COMMON), 0);
}

TEST(SocketConstantTest, ErrorCodesAndTexts) {
    using E = SocketErrorConstant;
    // The positive codes have gaps, such as 100001 and 102002, so a value cannot be worked out
    // from its place in the list.
    const std::pair<int, int> codes[] = {
        {E::ERR_Success, 0},
        {E::ERR_MyErrorCode, 100000},
        {E::ERR_NotFoundActor, 100002},
        {E::ERR_ActorNoMailBoxComponent, 100003},
        {E::ERR_ActorRemove, 100004},
        {E::ERR_PacketParserError, 100005},
        {E::ERR_ConnectGateKeyError, 100006},
        {E::ERR_RpcFail, 102001},
        {E::ERR_ReloadFail, 102003},
        {E::ERR_ActorLocationNotFound, 102004},
        {E::ERR_KcpCantConnect, 102005},
        {E::ERR_KcpChannelTimeout, 102006},
        {E::ERR_KcpRemoteDisconnect, 102007},
        {E::ERR_PeerDisconnect, 102008},
        {E::ERR_SocketCantSend, 102009},
        {E::ERR_SocketError, 102010},
        {E::ERR_KcpWaitSendSizeTooLarge, 102011},
        {E::ERR_ActorNotOnline, 102012},
        {E::ERR_ActorTimeout, 102013},
        {E::ERR_SessionSendOrRecvTimeout, 102014},
        {E::ERR_WebsocketPeerReset, 103001},
        {E::ERR_WebsocketMessageTooBig, 103002},
        {E::ERR_WebsocketError, 103003},
        {E::ERR_WebsocketConnectError, 103004},
        {E::ERR_WebsocketSendError, 103005},
        {E::ERR_WebsocketRecvError, 103006},
        {E::ERR_AccountOrPasswordError, 200102},
        {E::CODE_IP_ADDRESS_ERROR, -21},
        {E::CODE_SOCKET_CREATE_ERROR, -22},
        {E::CODE_NULL_MESSAGE, -23},
        {E::CODE_MESSAGE_PARSE_FAILED, -24},
        {E::CODE_SEND_MSG_OUT_TIME, -25},
        {E::ERR_CRC_INVALID, -26},
    };
    for (const auto& [code, value] : codes) {
        EXPECT_EQ(code, value);
    }
    // The texts are compared by content and not by pointer, so the encoding of this source must
    // match that of the header.
    EXPECT_EQ(E::MSG_NULL_MESSAGE, std::string_view("服务器消息中的字节为空"));
    EXPECT_EQ(E::MSG_MESSAGE_PARSE_FAILED, std::string_view("服务器消息解析错误"));
    EXPECT_EQ(E::MSG_SEND_MSG_OUT_TIME, std::string_view("发送消息后等待回复超时"));
    EXPECT_EQ(E::MSG_CRC_INVALID, std::string_view("CRC校验不合法"));
}

} // namespace
