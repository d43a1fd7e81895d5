#include "corvane/utils/network/socket/SocketClient.h"

#include "corvane/utils/network/socket/SocketConstant.h"
#include "corvane/utils/network/socket/SocketErrorConstant.h"
#include "corvane/utils/network/socket/SocketTrailer.h"
#include "corvane/utils/network/tcp/TClient.h"
#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/base/Exception.h"
#include "engine/base/StandardOutput.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <optional>

namespace Corvane::Utils::Network {
namespace {

// Ids run 1, 2, ..., this, then 0, 1, 2, ...
constexpr int kLastSeqId = std::numeric_limits<int>::max() - 1;

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t UnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void RequireTcp(Engine::ProtocolType type) {
    if (type != Engine::ProtocolType::Tcp) {
        throw Engine::NotSupportedException("不支持的协议类型：" + Engine::ToText(type));
    }
}

} // namespace

SocketClient::SocketClient(std::int64_t id, std::string url, Engine::ProtocolType type)
    : SocketClientBase(id, url), m_Clock(&SteadyMilliseconds) {
    RequireTcp(type);
    // The base was given url before this, so it can be moved only here.
    m_Client = std::make_unique<TClient>(id, std::move(url));
    Setup();
}

SocketClient::SocketClient(std::int64_t id, std::string_view host, std::string_view port, Engine::ProtocolType type)
    : SocketClientBase(id, host, port), m_Clock(&SteadyMilliseconds) {
    RequireTcp(type);
    m_Client = std::make_unique<TClient>(id, host, port);
    Setup();
}

SocketClient::SocketClient(std::int64_t id, std::string url, std::unique_ptr<SocketClientBase> transport)
    : SocketClientBase(id, std::move(url)), m_Client(std::move(transport)), m_Clock(&SteadyMilliseconds) {
    if (!m_Client) {
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'transport')");
    }
    Setup();
}

SocketClient::~SocketClient() {
    // The task is bound to this object and would call into a destroyed client if it outlived it.
    EndTimeOutCheck();
}

bool SocketClient::isConnected() const {
    return m_Client->isConnected();
}

bool SocketClient::isSending() const {
    return m_Client->isSending();
}

bool SocketClient::isReceiving() const {
    return m_Client->isReceiving();
}

void SocketClient::DoConnect() {
    if (!m_Client->isConnected()) {
        m_Client->DoConnect();
    }
}

std::shared_ptr<SocketMsgSendData> SocketClient::DoSend(const SocketBaseMsg& req) {
    const int seq = req.GetSeqInt();
    // Checked before anything is recorded, so a sequence id occurs at most once in the list and
    // TakeWaiting can stop at its first match.
    if (std::ranges::any_of(m_NetMsgOutTimeCheckDict, [seq](const auto& waiting) { return waiting->seq == seq; })) {
        throw Engine::ArgumentException("An item with the same key has already been added. Key: " +
                                        std::to_string(seq));
    }
    m_LastSendTimeMs = UnixMilliseconds();
    // The record carries two times: Unix time for those who read it, and the m_Clock reading from
    // which CheckTimeOut measures its age.
    auto record = std::make_shared<SocketMsgSendData>(seq, m_LastSendTimeMs, m_Clock(), req);
    m_NetMsgOutTimeCheckDict.push_back(record);
    const std::vector<std::uint8_t> bytes = req.ToByteArray(true);
    record->state = SocketMsgRequireState::REQUIRE;
    m_Client->DoSend(bytes);
    return record;
}

void SocketClient::DoSend(std::span<const std::uint8_t> bytes) {
    m_Client->DoSend(bytes);
}

std::vector<std::uint8_t> SocketClient::DoRead() {
    return m_Client->DoRead();
}

void SocketClient::DoClose() {
    m_Client->DoClose();
}

void SocketClient::Dispose() {
    const auto alive = Lifetime();
    m_Client->Dispose();
    // An onClose listener may have destroyed the client.
    if (!alive.expired()) {
        SocketClientBase::Dispose();
    }
}

void SocketClient::Setup() {
    // The parser works on the transport's own receive buffer, so m_Client must exist before Setup
    // runs.
    m_Parser = std::make_unique<SocketPacketParser>(m_Client->receiveBuffer, SocketConstant::PACKET_HEAD_SIZE,
                                                    SocketConstant::PACKET_LENGTH_SIZE);
    m_Client->onConnected += Engine::Action<>(this, &SocketClient::OnConnected);
    m_Client->onClose += Engine::Action<>(this, &SocketClient::OnClose);
    m_Client->onMessage += Engine::Action<>(this, &SocketClient::OnMessage);
    m_Client->onError += Engine::Action<int, const std::string&>(this, &SocketClient::OnError);
}

int SocketClient::NextSeqId() {
    // Wrapping before the increment keeps the int from overflowing: 2147483645 is followed by
    // 2147483646, then 0.
    m_SeqId = m_SeqId == kLastSeqId ? 0 : m_SeqId + 1;
    return m_SeqId;
}

void SocketClient::OnConnected() {
    // Begun before the listeners run, so that one that throws cannot leave requests without a time-out.
    BeginTimeOutCheck();
    // Whatever an earlier connection left half-parsed belongs to no packet of this one.
    m_Parser->Reset();
    Raise(onConnected);
}

void SocketClient::OnClose() {
    ++m_Connection;
    for (const auto& waiting : m_NetMsgOutTimeCheckDict) {
        waiting->state = SocketMsgRequireState::RESPONSE_FAILED;
    }
    m_NetMsgOutTimeCheckDict.clear();
    EndTimeOutCheck();
    m_Parser->Reset();
    Raise(onClose);
}

void SocketClient::OnMessage() {
    const Pass pass{this, Lifetime(), m_Connection};
    Raise(onMessage);
    if (!pass.GoesOn()) {
        return;
    }
    try {
        while (ParseNext() && HandlePacket(pass)) {
        }
    } catch (...) {
        const auto failure = std::current_exception();
        // A listener that destroyed the client and then failed: there is nothing left to report on.
        if (pass.alive.expired()) {
            std::rethrow_exception(failure);
        }
        Engine::StandardOutput::WriteLine("ip: " + address() + " ==> " + Engine::DescribeException(failure));
        if (pass.GoesOn()) {
            Raise(onError, SocketErrorConstant::ERR_SocketError, "");
        }
    }
}

void SocketClient::OnError(int code, const std::string& msg) {
    Raise(onError, code, msg);
}

void SocketClient::BeginTimeOutCheck() {
    // Removes a task left from an earlier connection; otherwise its id would be overwritten and it
    // could no longer be deleted.
    EndTimeOutCheck();
    m_UpdateTaskId = GameTaskUtil::AddTask(Engine::Action<>(this, &SocketClient::CheckTimeOut),
                                           SocketConstant::INTERVAL_MAIN_UPDATE, -1, PeTimeEnum::MILLISECOND);
}

void SocketClient::EndTimeOutCheck() {
    // -1 means that no task is running, so a repeated call does nothing.
    if (m_UpdateTaskId != -1) {
        GameTaskUtil::DeleteTask(m_UpdateTaskId);
        m_UpdateTaskId = -1;
    }
}

void SocketClient::CheckTimeOut() {
    if (m_NetMsgOutTimeCheckDict.empty()) {
        return;
    }
    const std::int64_t now = m_Clock();
    const auto late = std::ranges::find_if(m_NetMsgOutTimeCheckDict, [now](const auto& waiting) {
        return now - waiting->sentAt >= SocketConstant::TCP_TIME_OUT;
    });
    if (late == m_NetMsgOutTimeCheckDict.end()) {
        return;
    }
    const std::shared_ptr<SocketMsgSendData> record = *late;
    m_NetMsgOutTimeCheckDict.erase(late);
    record->state = SocketMsgRequireState::RESPONSE_FAILED;
    Engine::StandardOutput::WriteLine("OnMsgTimeOut = " + std::to_string(record->req.bModule()) + ", " +
                                      std::to_string(record->req.bCmd()));
    Raise(onError, SocketErrorConstant::CODE_SEND_MSG_OUT_TIME,
          std::string(SocketErrorConstant::MSG_SEND_MSG_OUT_TIME));
}

bool SocketClient::ParseNext() {
    // Held for the parse alone, so the listeners called from HandlePacket run without this lock.
    std::lock_guard lock(m_Client->ConnectionLock());
    return m_Parser->DoParse();
}

bool SocketClient::HandlePacket(const Pass& pass) {
    std::optional<SocketBaseMsg> msg;
    try {
        msg.emplace(*m_Parser);
    } catch (...) {
        Engine::StandardOutput::WriteLine("Tovin ===> DoReceive Error" +
                                          Engine::DescribeException(std::current_exception()));
        Raise(onError, SocketErrorConstant::CODE_MESSAGE_PARSE_FAILED,
              std::string(SocketErrorConstant::MSG_MESSAGE_PARSE_FAILED));
        // Reported already; a client closed or destroyed meanwhile ends the pass quietly.
        if (!pass.GoesOn()) {
            return false;
        }
        throw;
    }
    if (!SocketTrailer::Matches(*msg, m_Parser->GetCRCBytes())) {
        Raise(onError, SocketErrorConstant::ERR_CRC_INVALID, std::string(SocketErrorConstant::MSG_CRC_INVALID));
        return pass.GoesOn();
    }
    if (const auto record = TakeWaiting(msg->seq())) {
        record->state = SocketMsgRequireState::RESPONSE_SUCCESS;
    }
    Raise(onPacketParse, *msg);
    return pass.GoesOn();
}

std::shared_ptr<SocketMsgSendData> SocketClient::TakeWaiting(int seq) {
    const auto it =
        std::ranges::find_if(m_NetMsgOutTimeCheckDict, [seq](const auto& waiting) { return waiting->seq == seq; });
    if (it == m_NetMsgOutTimeCheckDict.end()) {
        return nullptr;
    }
    std::shared_ptr<SocketMsgSendData> record = std::move(*it);
    m_NetMsgOutTimeCheckDict.erase(it);
    return record;
}

} // namespace Corvane::Utils::Network
