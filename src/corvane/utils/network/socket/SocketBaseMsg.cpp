/*
 * Turns a received packet, or values given by a caller, into one finished message. Every
 * constructor ends in Init, which stores the raw fields, derives the sequence number, module and
 * error flag from them, and computes the check value over the message's own encoding. That
 * encoding comes from ToByteArray, which reads the members, so Init must fill them first. The
 * two-byte trailer that follows a received packet is not part of the encoding.
 */
#include "corvane/utils/network/socket/SocketBaseMsg.h"

#include "corvane/utils/network/socket/CRCHelper.h"
#include "corvane/utils/network/socket/SocketConstant.h"
#include "corvane/utils/network/socket/SocketMsgType.h"
#include "corvane/utils/network/socket/SocketPacket.h"
#include "corvane/utils/network/utils/NetworkUtil.h"
#include "engine/base/Exception.h"
#include "engine/base/StandardOutput.h"

namespace Corvane::Utils::Network {
namespace {

// Bytes 0 to 2 of the head are module, command and state; the sequence id fills bytes 3 to 6, the
// rest of the 7-byte head.
constexpr int kSeqIndex = 3;
constexpr int kSeqSize = 4;

} // namespace

SocketBaseMsg::SocketBaseMsg(const SocketPacket& packet) {
    try {
        const auto& head = packet.GetHeadBytes();
        // Indexing and iterators below are unchecked, so a short head must be refused first. A
        // longer one passes, and its extra bytes are ignored.
        if (head.size() < static_cast<std::size_t>(SocketConstant::PACKET_HEAD_SIZE)) {
            throw Engine::ArgumentOutOfRangeException("Index was outside the bounds of the array.");
        }
        std::vector<std::uint8_t> seq(head.begin() + kSeqIndex, head.begin() + kSeqIndex + kSeqSize);
        Init(head[0], static_cast<std::int8_t>(head[1]), head[2], std::move(seq), packet.GetBodyBytes());
    } catch (...) {
        ReportFailure(std::current_exception());
        throw;
    }
}

SocketBaseMsg::SocketBaseMsg(TyvoSocketModule module, int cmd, std::uint8_t state, int seq,
                             std::vector<std::uint8_t> mRawData) {
    try {
        Init(static_cast<std::uint8_t>(module), static_cast<std::int8_t>(static_cast<std::uint8_t>(cmd)), state,
             NetworkUtil::DoConvertIntToBit(seq), std::move(mRawData));
    } catch (...) {
        ReportFailure(std::current_exception());
        throw;
    }
}

// The two constructors that take seq as bytes raise a failure without writing it to standard
// output.
SocketBaseMsg::SocketBaseMsg(TyvoSocketModule module, std::int8_t cmd, std::uint8_t state,
                             std::vector<std::uint8_t> seq, std::vector<std::uint8_t> mRawData) {
    Init(static_cast<std::uint8_t>(module), cmd, state, std::move(seq), std::move(mRawData));
}

SocketBaseMsg::SocketBaseMsg(std::uint8_t module, std::int8_t cmd, std::uint8_t state, std::vector<std::uint8_t> seq,
                             std::vector<std::uint8_t> mRawData) {
    Init(module, cmd, state, std::move(seq), std::move(mRawData));
}

void SocketBaseMsg::Init(std::uint8_t module, std::int8_t cmd, std::uint8_t state, std::vector<std::uint8_t> seq,
                         std::vector<std::uint8_t> mRawData) {
    m_BSeq = std::move(seq);
    m_BModule = module;
    m_BCmd = cmd;
    m_BState = state;
    m_BRawData = std::move(mRawData);
    // Reads the member because seq has been moved from by now.
    m_Seq = NetworkUtil::DoConvertBitToInt(m_BSeq);
    m_Module = static_cast<TyvoSocketModule>(m_BModule);
    // A state of 18 (16 + 2) is an error response; 2 alone is not.
    m_IsError = (m_BState & static_cast<std::uint8_t>(SocketMsgType::ERROR)) != 0;
    // Needs module, command, state, sequence and body in place already. The length field is
    // included, so the check value covers it too.
    m_Crc = CRCHelper::CalcCRCBytes(ToByteArray(true));
    m_IsValid = true;
}

int SocketBaseMsg::GetSeqInt() const {
    return NetworkUtil::DoConvertBitToInt(m_BSeq);
}

int SocketBaseMsg::GetLength() const {
    // The length field's own 4 bytes are not counted: a 10-byte body gives 17.
    return static_cast<int>(m_BRawData.size()) + SocketConstant::PACKET_HEAD_SIZE;
}

std::vector<std::uint8_t> SocketBaseMsg::GetLengthByteArray() const {
    return NetworkUtil::DoConvertIntToBit(GetLength());
}

std::vector<std::uint8_t> SocketBaseMsg::GetHeadByteArray() const {
    std::vector<std::uint8_t> head(SocketConstant::PACKET_HEAD_SIZE);
    head[0] = m_BModule;
    head[1] = static_cast<std::uint8_t>(m_BCmd);
    head[2] = m_BState;
    NetworkUtil::DoReplace(head, m_BSeq, kSeqIndex);
    return head;
}

std::vector<std::uint8_t> SocketBaseMsg::ToByteArray(bool needLengthBytes) const {
    // Built in place: every message, sent or received, encodes itself once for its check value.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(SocketConstant::PACKET_LENGTH_SIZE + SocketConstant::PACKET_HEAD_SIZE + m_BRawData.size());
    if (needLengthBytes) {
        const auto length = static_cast<std::uint32_t>(GetLength());
        // Most significant byte first: a length of 17 is written as 00 00 00 11 in hexadecimal.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(length >> shift));
        }
    }
    // The head starts at 4 with the length field and at 0 without it, so the sequence id lands at
    // 7 or 3.
    const std::size_t head = bytes.size();
    // The four zeros hold the place of the sequence id, which DoReplace then writes over them.
    bytes.insert(bytes.end(), {m_BModule, static_cast<std::uint8_t>(m_BCmd), m_BState, 0, 0, 0, 0});
    NetworkUtil::DoReplace(std::span(bytes).subspan(head), m_BSeq, kSeqIndex);
    bytes.insert(bytes.end(), m_BRawData.begin(), m_BRawData.end());
    return bytes;
}

void SocketBaseMsg::ReportFailure(const std::exception_ptr& error) {
    Engine::StandardOutput::WriteLine(Engine::DescribeException(error));
}

} // namespace Corvane::Utils::Network
