#pragma once

#include <string_view>

namespace Corvane::Utils::Network {

// Error codes of the network client's error event, and server result codes offered to the game logic.
class SocketErrorConstant {
public:
    static constexpr int ERR_Success = 0;
    static constexpr int ERR_MyErrorCode = 100000;
    static constexpr int ERR_NotFoundActor = 100002;
    static constexpr int ERR_ActorNoMailBoxComponent = 100003;
    static constexpr int ERR_ActorRemove = 100004;
    static constexpr int ERR_PacketParserError = 100005;
    static constexpr int ERR_ConnectGateKeyError = 100006;
    static constexpr int ERR_RpcFail = 102001;
    static constexpr int ERR_ReloadFail = 102003;
    static constexpr int ERR_ActorLocationNotFound = 102004;
    static constexpr int ERR_KcpCantConnect = 102005;
    static constexpr int ERR_KcpChannelTimeout = 102006;
    static constexpr int ERR_KcpRemoteDisconnect = 102007;
    // Raised by the client: a send or receive moved 0 bytes.
    static constexpr int ERR_PeerDisconnect = 102008;
    static constexpr int ERR_SocketCantSend = 102009;
    // Raised by the client: parsing or handling received bytes failed.
    static constexpr int ERR_SocketError = 102010;
    static constexpr int ERR_KcpWaitSendSizeTooLarge = 102011;
    static constexpr int ERR_ActorNotOnline = 102012;
    static constexpr int ERR_ActorTimeout = 102013;
    static constexpr int ERR_SessionSendOrRecvTimeout = 102014;
    static constexpr int ERR_WebsocketPeerReset = 103001;
    static constexpr int ERR_WebsocketMessageTooBig = 103002;
    static constexpr int ERR_WebsocketError = 103003;
    static constexpr int ERR_WebsocketConnectError = 103004;
    static constexpr int ERR_WebsocketSendError = 103005;
    static constexpr int ERR_WebsocketRecvError = 103006;
    static constexpr int ERR_AccountOrPasswordError = 200102;

    // Raised by the client: no end point to connect to.
    static constexpr int CODE_IP_ADDRESS_ERROR = -21;
    // Raised by the client: the socket cannot be created.
    static constexpr int CODE_SOCKET_CREATE_ERROR = -22;
    static constexpr int CODE_NULL_MESSAGE = -23;
    static constexpr std::string_view MSG_NULL_MESSAGE = "服务器消息中的字节为空";
    static constexpr int CODE_MESSAGE_PARSE_FAILED = -24;
    static constexpr std::string_view MSG_MESSAGE_PARSE_FAILED = "服务器消息解析错误";
    static constexpr int CODE_SEND_MSG_OUT_TIME = -25;
    static constexpr std::string_view MSG_SEND_MSG_OUT_TIME = "发送消息后等待回复超时";
    static constexpr int ERR_CRC_INVALID = -26;
    static constexpr std::string_view MSG_CRC_INVALID = "CRC校验不合法";
};

} // namespace Corvane::Utils::Network
