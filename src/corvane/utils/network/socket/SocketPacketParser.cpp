#include "corvane/utils/network/socket/SocketPacketParser.h"

#include "corvane/utils/network/utils/CircularBuffer.h"
#include "corvane/utils/network/utils/NetworkUtil.h"
#include "engine/base/Exception.h"

#include <algorithm>

namespace Corvane::Utils::Network {

Engine::Event<SocketPacketParser*>& SocketPacketParser::ON_DISPOSE() {
    static Engine::Event<SocketPacketParser*> event;
    return event;
}

void SocketPacketParser::ResetForTests() {
    ON_DISPOSE().Clear();
}

SocketPacketParser::SocketPacketParser(CircularBuffer& buffer, int headSize, int mLengthSize) : buffer(buffer) {
    Init(headSize, mLengthSize);
    crcBytes.resize(SocketConstant::CRC_SIZE);
}

void SocketPacketParser::Init(int mHeadSize, int mLengthSize) {
    if (mLengthSize != SocketConstant::PACKET_LENGTH_SIZE) {
        throw Engine::ArgumentOutOfRangeException("The length field is 4 bytes. (Parameter 'mLengthSize')");
    }
    if (mHeadSize < 0) {
        throw Engine::ArgumentOutOfRangeException("Non-negative number required. (Parameter 'mHeadSize')");
    }
    lengthSize = mLengthSize;
    lengthBytes.resize(static_cast<std::size_t>(lengthSize));
    headBytes.resize(static_cast<std::size_t>(mHeadSize));
    Reset();
}

bool SocketPacketParser::DoParse() {
    if (m_Failure) {
        DropUnframed();
        throw Engine::Exception(*m_Failure);
    }
    if (state == PacketParserState::PacketSize) {
        if (buffer.Length() < lengthSize) {
            return false;
        }
        buffer.Read(lengthBytes, 0, lengthSize);
        headWithBodySize = NetworkUtil::DoConvertBitToInt(lengthBytes);
        // The sum wraps as a 32-bit number would, without signed overflow.
        const auto total = static_cast<std::uint32_t>(headWithBodySize) + static_cast<std::uint32_t>(lengthSize);
        totalSize = static_cast<std::int32_t>(total);
        if (headWithBodySize < headSize() || total > SocketConstant::PACKET_MAX_SIZE) {
            Fail("数据长度错误: " + std::to_string(totalSize));
        }
        bodySize = headWithBodySize - headSize();
        state = PacketParserState::PacketBody;
    }
    if (state == PacketParserState::PacketBody) {
        if (buffer.Length() < static_cast<std::int64_t>(headWithBodySize) + SocketConstant::CRC_SIZE) {
            return false;
        }
        // The body array is reused: its bytes are the caller's to copy before the next call.
        bodyBytes.resize(static_cast<std::size_t>(bodySize));
        buffer.Read(headBytes, 0, headSize());
        buffer.Read(bodyBytes, 0, bodySize);
        buffer.Read(crcBytes, 0, SocketConstant::CRC_SIZE);
        state = PacketParserState::PacketSize;
        return true;
    }
    return false;
}

void SocketPacketParser::Reset() {
    // Only the parse state is dropped; bytes still in the buffer stay there.
    state = PacketParserState::PacketSize;
    m_Failure.reset();
}

void SocketPacketParser::Dispose() {
    ON_DISPOSE().Invoke(this);
}

void SocketPacketParser::Fail(std::string message) {
    m_Failure = message;
    DropUnframed();
    throw Engine::Exception(std::move(message));
}

void SocketPacketParser::DropUnframed() {
    for (std::int64_t held = buffer.Length(); held > 0; held = buffer.Length()) {
        const std::int64_t inFirst = CircularBuffer::ChunkSize - buffer.FirstIndex();
        buffer.RefreshFirst(static_cast<int>(std::min(held, inFirst)));
    }
}

} // namespace Corvane::Utils::Network
