// Arbitrary bytes, cut into arbitrary pieces, go through a CircularBuffer into SocketPacketParser,
// and every packet it frames is rebuilt as a message and its body decoded.
//
// Input: [n][n piece sizes][stream]. Piece i of the stream is sizes[i % n] + 1 bytes long; with
// n = 0 the stream arrives in one piece.
//
// Checked: the packets and the first error are the same however the stream is cut; bytes taken
// add up, and a failed parser holds none; no body exceeds the bound; a failed parser stays failed until Reset and then
// parses a clean packet; a rebuilt message re-encodes to exactly the framed bytes; the body decoder raises nothing but
// FormatException.

#include "corvane/utils/network/socket/ProtoBufUtil.h"
#include "corvane/utils/network/socket/SocketBaseMsg.h"
#include "corvane/utils/network/socket/SocketPacketParser.h"
#include "corvane/utils/network/socket/SocketTrailer.h"
#include "corvane/utils/network/utils/CircularBuffer.h"
#include "engine/base/Exception.h"
#include "engine/base/StandardOutput.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Corvane::Utils::Network;
using Bytes = std::vector<std::uint8_t>;

struct FuzzItem {
    std::int64_t id = 0;
    static auto ProtoFields() { return std::tuple{ProtoField{1, &FuzzItem::id}}; }
};

struct FuzzModel {
    std::int32_t code = 0;
    std::string text;
    Bytes blob;
    std::vector<std::int32_t> numbers;
    FuzzItem item;
    std::vector<FuzzItem> items;
    double ratio = 0;
    static auto ProtoFields() {
        return std::tuple{ProtoField{1, &FuzzModel::code}, ProtoField{2, &FuzzModel::text},
                          ProtoField{3, &FuzzModel::blob}, ProtoField{4, &FuzzModel::numbers},
                          ProtoField{5, &FuzzModel::item}, ProtoField{6, &FuzzModel::items},
                          ProtoField{7, &FuzzModel::ratio}};
    }
};

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct Outcome {
    std::vector<Bytes> packets; // each framed packet with its trailer
    std::optional<std::string> error;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Bytes Framed(const SocketPacketParser& parser) {
    Bytes bytes = parser.GetLengthBytes();
    for (const auto* part : {&parser.GetHeadBytes(), &parser.GetBodyBytes(), &parser.GetCRCBytes()}) {
        bytes.insert(bytes.end(), part->begin(), part->end());
    }
    return bytes;
}

void CheckMessage(const SocketPacketParser& parser) {
    constexpr auto kMaxBody =
        SocketConstant::PACKET_MAX_SIZE - SocketConstant::PACKET_LENGTH_SIZE - SocketConstant::PACKET_HEAD_SIZE;
    Require(static_cast<std::int64_t>(parser.GetBodyBytes().size()) <= kMaxBody);
    const SocketBaseMsg msg(parser);
    Bytes framed = Framed(parser);
    framed.resize(framed.size() - SocketConstant::CRC_SIZE);
    Require(msg.ToByteArray() == framed);
    SocketTrailer::Matches(msg, parser.GetCRCBytes());
    try {
        msg.GetMessage<FuzzModel>();
    } catch (const Engine::FormatException&) {
    }
}

// Parses until the parser wants more bytes or fails; answers false once it has failed.
bool Drain(SocketPacketParser& parser, Outcome& outcome) {
    try {
        while (parser.DoParse()) {
            CheckMessage(parser);
            outcome.packets.push_back(Framed(parser));
        }
        return true;
    } catch (const Engine::Exception& e) {
        outcome.error = e.Message();
        return false;
    }
}

Outcome Run(std::span<const std::uint8_t> stream, std::span<const std::uint8_t> sizes) {
    CircularBuffer buffer;
    SocketPacketParser parser(buffer, SocketConstant::PACKET_HEAD_SIZE);
    Outcome outcome;
    bool failed = false;
    std::size_t fed = 0;
    for (std::size_t piece = 0; fed < stream.size(); ++piece) {
        const std::size_t size = sizes.empty() ? stream.size() : sizes[piece % sizes.size()] + 1u;
        const std::size_t count = std::min(size, stream.size() - fed);
        buffer.Write(stream, static_cast<int>(fed), static_cast<int>(count));
        fed += count;
        if (!failed) {
            failed = !Drain(parser, outcome);
            continue;
        }
        // A failed parser never frames the bytes that follow.
        Outcome again;
        Require(!Drain(parser, again) && again.packets.empty() && again.error == outcome.error);
    }

    if (outcome.error) {
        // A failed parser keeps nothing of what can no longer be framed.
        Require(buffer.Length() == 0);
    } else {
        std::size_t taken = 0;
        for (const auto& packet : outcome.packets) {
            taken += packet.size();
        }
        // The length field of the packet still arriving is already taken.
        if (stream.size() - taken >= static_cast<std::size_t>(SocketConstant::PACKET_LENGTH_SIZE)) {
            taken += SocketConstant::PACKET_LENGTH_SIZE;
        }
        Require(static_cast<std::size_t>(buffer.Length()) == stream.size() - taken);
    }

    // A new connection starts clean.
    parser.Reset();
    buffer.DoReset();
    const SocketBaseMsg probe(TyvoSocketModule::COMMON, 3, 2, 9, Bytes{1, 2, 3});
    Bytes clean = probe.ToByteArray();
    const auto trailer = SocketTrailer::FromCheckValue(probe.crc());
    clean.insert(clean.end(), trailer.begin(), trailer.end());
    buffer.Write(clean, 0, static_cast<int>(clean.size()));
    Require(parser.DoParse() && Framed(parser) == clean && !parser.DoParse());
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Decoding failures are written to standard output; thousands of runs a second would drown the log.
    Engine::StandardOutput::SetWriter([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> input(data, size);
    const std::size_t splitCount = std::min<std::size_t>(input[0], size - 1);
    const auto sizes = input.subspan(1, splitCount);
    const auto stream = input.subspan(1 + splitCount);
    Require(Run(stream, sizes) == Run(stream, {}));
    return 0;
}
