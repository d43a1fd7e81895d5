#pragma once

#include "corvane/utils/network/socket/ProtoBufUtil.h"
#include "corvane/utils/network/socket/TyvoSocketModule.h"

#include <array>
#include <cstdint>
#include <exception>
#include <vector>

namespace Corvane::Utils::Network {

class SocketPacket;

// One TCP message: the 7-byte head (module, command, state flags, big-endian sequence id), the
// body, and the check value computed when it is built. Complete and immutable once constructed,
// so it may cross threads.
class SocketBaseMsg {
public:
    // From a received packet. A failure is written to standard output and raised again.
    explicit SocketBaseMsg(const SocketPacket& packet);
    // cmd keeps its low 8 bits as a signed byte (300 gives 44, 200 gives -56); seq is stored
    // big-endian. A failure is written to standard output and raised again.
    SocketBaseMsg(TyvoSocketModule module, int cmd, std::uint8_t state, int seq, std::vector<std::uint8_t> mRawData);
    // seq as bytes, of which the first 4 are the sequence id (fewer raise ArgumentOutOfRangeException).
    SocketBaseMsg(TyvoSocketModule module, std::int8_t cmd, std::uint8_t state, std::vector<std::uint8_t> seq,
                  std::vector<std::uint8_t> mRawData);
    SocketBaseMsg(std::uint8_t module, std::int8_t cmd, std::uint8_t state, std::vector<std::uint8_t> seq,
                  std::vector<std::uint8_t> mRawData);

    std::uint8_t bModule() const noexcept { return m_BModule; }
    std::int8_t bCmd() const noexcept { return m_BCmd; }
    std::uint8_t bState() const noexcept { return m_BState; }
    const std::vector<std::uint8_t>& bSeq() const noexcept { return m_BSeq; }
    // The body; empty, never absent, when there is none.
    const std::vector<std::uint8_t>& bRawData() const noexcept { return m_BRawData; }
    bool isValid() const noexcept { return m_IsValid; }
    int seq() const noexcept { return m_Seq; }
    // The ERROR flag (16) of the state byte.
    bool isError() const noexcept { return m_IsError; }
    // The check value, least significant byte first.
    const std::array<std::uint8_t, 4>& crc() const noexcept { return m_Crc; }
    TyvoSocketModule module() const noexcept { return m_Module; }

    int GetSeqInt() const;
    // Head and body: the value of the length field.
    int GetLength() const;
    std::vector<std::uint8_t> GetLengthByteArray() const;
    // bModule, bCmd, bState, then bSeq from index 3 (a shorter bSeq leaves zeros, a longer one is cut).
    std::vector<std::uint8_t> GetHeadByteArray() const;
    // The packet as sent: length field (when asked for), head, body.
    std::vector<std::uint8_t> ToByteArray(bool needLengthBytes = true) const;

    // The body decoded as model T. A failure is written to standard output and raised again.
    template <ProtoModel T>
    T GetMessage() const {
        try {
            return ProtoBufUtil::DeSerialize<T>(m_BRawData);
        } catch (...) {
            ReportFailure(std::current_exception());
            throw;
        }
    }

private:
    void Init(std::uint8_t module, std::int8_t cmd, std::uint8_t state, std::vector<std::uint8_t> seq,
              std::vector<std::uint8_t> mRawData);
    static void ReportFailure(const std::exception_ptr& error);

    std::uint8_t m_BModule = 0;
    std::int8_t m_BCmd = 0;
    std::uint8_t m_BState = 0;
    std::vector<std::uint8_t> m_BSeq;
    std::vector<std::uint8_t> m_BRawData;
    bool m_IsValid = false;
    int m_Seq = 0;
    bool m_IsError = false;
    std::array<std::uint8_t, 4> m_Crc{};
    TyvoSocketModule m_Module = TyvoSocketModule::COMMON;
};

} // namespace Corvane::Utils::Network
