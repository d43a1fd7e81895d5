#pragma once

#include "corvane/utils/network/socket/SocketConstant.h"
#include "corvane/utils/network/socket/SocketPacket.h"
#include "engine/base/Event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvane::Utils::Network {

class CircularBuffer;

enum class PacketParserState : std::int32_t {
    PacketSize = 0, // waiting for a length field
    PacketBody = 1, // waiting for the rest of a packet
};

// Cuts received packets out of a connection's receive buffer, one per DoParse, however the bytes
// were split on the way. A length field below the head size or past PACKET_MAX_SIZE fails the
// parser: nothing is allocated for it, and every later DoParse raises the same error until Reset,
// because the bytes after a bad length field cannot be framed again. For the same reason a failed
// parser drops whatever the buffer holds, so that a peer sending on cannot grow it.
class SocketPacketParser : public SocketPacket {
public:
    // Raised by Dispose with the parser.
    static Engine::Event<SocketPacketParser*>& ON_DISPOSE();
    static void ResetForTests();

    // The buffer must outlive the parser. The length field is always 4 bytes; any other
    // mLengthSize, or a negative head size, raises ArgumentOutOfRangeException.
    SocketPacketParser(CircularBuffer& buffer, int headSize, int mLengthSize = SocketConstant::PACKET_LENGTH_SIZE);

    // Sets the head size and starts over (as Reset).
    void Init(int mHeadSize, int mLengthSize = SocketConstant::PACKET_LENGTH_SIZE);
    // Takes at most one packet out of the buffer. True when its parts are now in the packet fields,
    // which the next call replaces; false when more bytes are needed. A length error raises
    // Engine::Exception "数据长度错误: {totalSize}" with its 4 bytes taken.
    bool DoParse();
    // Back to waiting for a length field, with any failure forgotten: for a new connection.
    void Reset();
    virtual void Dispose();

private:
    [[noreturn]] void Fail(std::string message);
    // Takes every byte out of the buffer, leaving the room a receive in flight writes into.
    void DropUnframed();

    CircularBuffer& buffer;
    PacketParserState state = PacketParserState::PacketSize;
    std::optional<std::string> m_Failure;
};

} // namespace Corvane::Utils::Network
