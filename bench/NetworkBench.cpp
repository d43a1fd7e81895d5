// Network client costs, each beside a baseline in the same run: the check value's CRC beside zlib
// called directly, a slicing-by-8 CRC and a byte-table CRC; packet parsing beside copying the same
// bytes out of the buffer; CircularBuffer write+read beside memcpy.

#include "corvane/utils/network/socket/CRCHelper.h"
#include "corvane/utils/network/socket/SocketBaseMsg.h"
#include "corvane/utils/network/socket/SocketPacketParser.h"
#include "corvane/utils/network/socket/SocketTrailer.h"
#include "corvane/utils/network/utils/CircularBuffer.h"
#include "support/ReferenceCrc32.h"

#include <array>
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
constexpr std::uintptr_t kPageSize = 4096;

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

// Eight table look-ups per 8 bytes: the usual portable CRC-32.
std::uint32_t SlicingBy8Crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    static const auto tables = [] {
        std::array<std::array<std::uint32_t, 256>, 8> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[0][n] = c;
        }
        for (std::size_t s = 1; s < t.size(); ++s) {
            for (std::uint32_t n = 0; n < 256; ++n) {
                t[s][n] = (t[s - 1][n] >> 8) ^ t[0][t[s - 1][n] & 0xFF];
            }
        }
        return t;
    }();
    crc = ~crc;
    for (; size >= 8; size -= 8, data += 8) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, data, 4);
        std::memcpy(&high, data + 4, 4);
        low ^= crc;
        crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
              tables[4][low >> 24] ^ tables[3][high & 0xFF] ^ tables[2][(high >> 8) & 0xFF] ^
              tables[1][(high >> 16) & 0xFF] ^ tables[0][high >> 24];
    }
    for (; size > 0; --size, ++data) {
        crc = tables[0][(crc ^ *data) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

void CrcSlicingBy8(benchmark::State& state) {
    const Bytes data = RandomBytes(static_cast<std::size_t>(state.range(0)));
    // A baseline that computed anything else would measure nothing.
    for (std::size_t size = 0; size <= data.size(); size += 1 + size / 3) {
        if (SlicingBy8Crc32(0x5A5A5A5Au, data.data(), size) !=
            ::crc32(0x5A5A5A5Au, data.data(), static_cast<uInt>(size))) {
            state.SkipWithError("the slicing-by-8 CRC differs from zlib's");
            return;
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(SlicingBy8Crc32(0, data.data(), data.size()));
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
BENCHMARK(CrcSlicingBy8)->Arg(64)->Arg(64 << 10);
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

// At offset bytes into the first whole page of area.
std::uint8_t* PageOffset(Bytes& area, std::size_t offset) {
    const auto start = reinterpret_cast<std::uintptr_t>(area.data());
    const std::uintptr_t page = (start + kPageSize - 1) & ~(kPageSize - 1);
    return area.data() + (page - start) + offset;
}

// Baseline: the same two copies with memcpy through a flat 1 MiB staging area. The staging area
// starts half a page away from the other two: on some processors a string copy whose target lies
// just past its source in the page takes a slow path, which the buffer's separately allocated
// chunks are not held to either.
void MemcpyWriteRead(benchmark::State& state) {
    const auto piece = static_cast<std::size_t>(state.range(0));
    const Bytes random = RandomBytes(kStreamSize);
    Bytes sourceArea(kStreamSize + kPageSize);
    Bytes stagingArea(kStreamSize + kPageSize);
    Bytes targetArea(kStreamSize + kPageSize);
    std::uint8_t* const source = PageOffset(sourceArea, 0);
    std::uint8_t* const staging = PageOffset(stagingArea, kPageSize / 2);
    std::uint8_t* const target = PageOffset(targetArea, 0);
    std::memcpy(source, random.data(), random.size());
    // Once the areas are visible to the outside, ClobberMemory obliges every copy into them.
    benchmark::DoNotOptimize(source);
    benchmark::DoNotOptimize(staging);
    benchmark::DoNotOptimize(target);
    for (auto _ : state) {
        for (std::size_t at = 0; at < kStreamSize; at += piece) {
            std::memcpy(staging + at, source + at, piece);
        }
        for (std::size_t at = 0; at < kStreamSize; at += piece) {
            std::memcpy(target + at, staging + at, piece);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kStreamSize);
}

BENCHMARK(CircularBufferWriteRead)->Arg(1024)->Arg(8192);
BENCHMARK(MemcpyWriteRead)->Arg(1024)->Arg(8192);

} // namespace

BENCHMARK_MAIN();
