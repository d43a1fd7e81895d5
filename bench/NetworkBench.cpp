// Network client costs, each beside a baseline in the same run: the check value's CRC beside zlib
// called directly and a byte-table CRC; packet parsing beside copying the same bytes out of the
// buffer; CircularBuffer write+read beside memcpy.

#include "corvane/utils/network/socket/CRCHelper.h"
#include "corvane/utils/network/socket/SocketBaseMsg.h"
#include "corvane/utils/network/socket/SocketPacketParser.h"
#include "corvane/utils/network/socket/SocketTrailer.h"
#include "corvane/utils/network/utils/CircularBuffer.h"
#include "support/ReferenceCrc32.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include <zlib.h>

namespace {

using namespace Corvane::Utils::Network;
using Bytes = std::vector<std::uint8_t>;

constexpr int kPacketCount = 100000;
constexpr int kStreamSize = 1 << 20;

Bytes RandomBytes(std::size_t size) {
    std::mt19937 random(42);
    Bytes bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

void CrcHelper(benchmark::State& state) {
    const Bytes data = RandomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CRCHelper::CalculateCRC32(0, data, 0, static_cast<int>(data.size())));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void CrcZlibDirect(benchmark::State& state) {
    const Bytes data = RandomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(::crc32(0, data.data(), static_cast<uInt>(data.size())));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void CrcByteTable(benchmark::State& state) {
    const Bytes data = RandomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Testing::ReferenceCrc32(0, data.data(), data.size()));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The check value of a message of this many bytes: the CRC over its serialised-array record.
void CheckValue(benchmark::State& state) {
    const Bytes data = RandomBytes(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(CRCHelper::CalcCRCBytes(data));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(CrcHelper)->Arg(64)->Arg(64 << 10);
BENCHMARK(CrcZlibDirect)->Arg(64)->Arg(64 << 10);
BENCHMARK(CrcByteTable)->Arg(64)->Arg(64 << 10);
BENCHMARK(CheckValue)->Arg(64)->Arg(64 << 10);

// 10^5 server packets with 16-byte bodies, as they arrive on the wire.
const Bytes& PacketStream() {
    static const Bytes stream = [] {
        Bytes bytes;
        const Bytes body = RandomBytes(16);
        for (int seq = 0; seq < kPacketCount; ++seq) {
            const SocketBaseMsg msg(TyvoSocketModule::COMMON, 7, 2, seq, body);
            const Bytes wire = msg.ToByteArray();
            const auto trailer = SocketTrailer::FromCheckValue(msg.crc());
            bytes.insert(bytes.end(), wire.begin(), wire.end());
            bytes.insert(bytes.end(), trailer.begin(), trailer.end());
        }
        return bytes;
    }();
    return stream;
}

void Refill(CircularBuffer& buffer, const Bytes& stream) {
    buffer.Write(stream, 0, static_cast<int>(stream.size()));
}

// Baseline: the same bytes into the buffer and out again in one copy, no framing.
void PacketsCopiedOut(benchmark::State& state) {
    const Bytes& stream = PacketStream();
    CircularBuffer buffer;
    Bytes out(stream.size());
    for (auto _ : state) {
        Refill(buffer, stream);
        benchmark::DoNotOptimize(buffer.Read(out, 0, static_cast<int>(out.size())));
    }
    state.SetItemsProcessed(state.iterations() * kPacketCount);
}

void PacketsParsed(benchmark::State& state) {
    const Bytes& stream = PacketStream();
    CircularBuffer buffer;
    SocketPacketParser parser(buffer, SocketConstant::PACKET_HEAD_SIZE);
    for (auto _ : state) {
        Refill(buffer, stream);
        int count = 0;
        while (parser.DoParse()) {
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kPacketCount);
}

// Parsing plus what the message client does with each packet: build the message, check the trailer.
void PacketsParsedAndChecked(benchmark::State& state) {
    const Bytes& stream = PacketStream();
    CircularBuffer buffer;
    SocketPacketParser parser(buffer, SocketConstant::PACKET_HEAD_SIZE);
    for (auto _ : state) {
        Refill(buffer, stream);
        int valid = 0;
        while (parser.DoParse()) {
            const SocketBaseMsg msg(parser);
            valid += SocketTrailer::Matches(msg, parser.GetCRCBytes()) ? 1 : 0;
        }
        benchmark::DoNotOptimize(valid);
    }
    state.SetItemsProcessed(state.iterations() * kPacketCount);
}

BENCHMARK(PacketsCopiedOut)->Unit(benchmark::kMillisecond);
BENCHMARK(PacketsParsed)->Unit(benchmark::kMillisecond);
BENCHMARK(PacketsParsedAndChecked)->Unit(benchmark::kMillisecond);

// 1 MiB written and read back in pieces of the given size.
void CircularBufferWriteRead(benchmark::State& state) {
    const int piece = static_cast<int>(state.range(0));
    const Bytes source = RandomBytes(kStreamSize);
    Bytes target(kStreamSize);
    CircularBuffer buffer;
    for (auto _ : state) {
        for (int at = 0; at < kStreamSize; at += piece) {
            buffer.Write(source, at, piece);
        }
        for (int at = 0; at < kStreamSize; at += piece) {
            buffer.Read(target, at, piece);
        }
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(state.iterations() * kStreamSize);
}

// Baseline: the same two copies with memcpy through a flat 1 MiB staging area.
void MemcpyWriteRead(benchmark::State& state) {
    const auto piece = static_cast<std::size_t>(state.range(0));
    const Bytes source = RandomBytes(kStreamSize);
    Bytes staging(kStreamSize);
    Bytes target(kStreamSize);
    for (auto _ : state) {
        for (std::size_t at = 0; at < kStreamSize; at += piece) {
            std::memcpy(staging.data() + at, source.data() + at, piece);
        }
        for (std::size_t at = 0; at < kStreamSize; at += piece) {
            std::memcpy(target.data() + at, staging.data() + at, piece);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kStreamSize);
}

BENCHMARK(CircularBufferWriteRead)->Arg(1024)->Arg(8192);
BENCHMARK(MemcpyWriteRead)->Arg(1024)->Arg(8192);

} // namespace

BENCHMARK_MAIN();
