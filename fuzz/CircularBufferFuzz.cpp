// Arbitrary sequences of CircularBuffer operations checked against a plain byte queue.
//
// Input: a run of 3-byte operations [op][size high][size low]; size is 0..65535.
//
// Checked after every operation: the same bytes come out in the same order, Length matches the
// queue, and no more chunks are held than the content needs.

#include "corvane/utils/network/utils/CircularBuffer.h"
#include "engine/io/MemoryStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <span>
#include <vector>

namespace {

using Corvane::Utils::Network::CircularBuffer;
using Bytes = std::vector<std::uint8_t>;
constexpr int kChunk = CircularBuffer::ChunkSize;

// Aborts in release builds too, where an assert may be compiled out, and the fuzzer reports it as
// a crash.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class Checker {
public:
    void Apply(std::uint8_t op, int size) {
        // The remainder gives every byte value an operation: 9 selects PlaceIntoLast, 13 a reset.
        switch (op % 7) {
        case 0:
            Write(size);
            break;
        case 1:
            Read(size);
            break;
        case 2:
            PlaceIntoLast(size);
            break;
        case 3:
            TakeFromFirst(size);
            break;
        case 4:
            MoveIntoStream(size);
            break;
        case 5:
            AppendStream(size);
            break;
        default:
            m_Buffer.DoReset();
            m_Model.clear();
            break;
        }
        Require(m_Buffer.Length() == static_cast<std::int64_t>(m_Model.size()));
        // The spare two cover content that starts and ends partway through a chunk: 2 bytes lying
        // across a boundary need two chunks, though 2 / kChunk is 0.
        Require(m_Buffer.ChunkCount() <= m_Model.size() / kChunk + 2);
    }

private:
    // The values count up across calls and wrap after 255, so neighbouring bytes differ and a lost
    // or swapped one shows.
    Bytes Fresh(int size) {
        Bytes bytes(static_cast<std::size_t>(size));
        for (auto& b : bytes) {
            b = m_Next++;
        }
        return bytes;
    }

    // The output must be the front of the model, which is then removed. The size test comes first
    // because std::equal would otherwise run past the model's end.
    void Expect(std::span<const std::uint8_t> out) {
        Require(out.size() <= m_Model.size() && std::equal(out.begin(), out.end(), m_Model.begin()));
        m_Model.erase(m_Model.begin(), m_Model.begin() + static_cast<std::ptrdiff_t>(out.size()));
    }

    void Write(int size) {
        const Bytes bytes = Fresh(size);
        m_Buffer.Write(bytes, 0, size);
        m_Model.insert(m_Model.end(), bytes.begin(), bytes.end());
    }

    // Asking for too much is allowed and yields what there is: 25 from 10 held bytes gives 10.
    void Read(int size) {
        Bytes out(static_cast<std::size_t>(size));
        const int taken = m_Buffer.Read(out, 0, size);
        Require(taken == std::min<int>(size, static_cast<int>(m_Model.size())));
        out.resize(static_cast<std::size_t>(taken));
        Expect(out);
    }

    // Fills the last chunk's memory directly and then reports the count through RefreshLast. The
    // size is cut to the free room: 300 with 100 left places 100.
    void PlaceIntoLast(int size) {
        const auto last = m_Buffer.Last();
        const int room = std::min(kChunk - m_Buffer.LastIndex(), size);
        const Bytes bytes = Fresh(room);
        std::copy(bytes.begin(), bytes.end(), last.begin() + m_Buffer.LastIndex());
        m_Buffer.RefreshLast(room);
        m_Model.insert(m_Model.end(), bytes.begin(), bytes.end());
    }

    void TakeFromFirst(int size) {
        if (m_Model.empty()) {
            return;
        }
        const auto first = m_Buffer.First();
        const int piece = std::min({kChunk - m_Buffer.FirstIndex(), size, static_cast<int>(m_Model.size())});
        // Compared before RefreshFirst, because the span looks into the buffer's own chunk.
        Expect(first.subspan(static_cast<std::size_t>(m_Buffer.FirstIndex()), static_cast<std::size_t>(piece)));
        m_Buffer.RefreshFirst(piece);
    }

    // This overload is all or nothing: asking for too much must throw and leave the stream empty.
    // The model stays as it was, so the length check in Apply also shows that the buffer lost
    // nothing.
    void MoveIntoStream(int size) {
        Engine::MemoryStream stream;
        if (size > static_cast<int>(m_Model.size())) {
            try {
                m_Buffer.Read(stream, size);
            } catch (const Engine::Exception&) {
                Require(stream.Length() == 0);
                return;
            }
            std::abort();
        }
        m_Buffer.Read(stream, size);
        Expect(stream.ToArray());
    }

    // Only the bytes from the stream's position on are appended: size 10 skips 3 and adds 7.
    // ToArray returns the whole content, so the model skips them itself.
    void AppendStream(int size) {
        Engine::MemoryStream stream(Fresh(size));
        const int skip = size / 3;
        stream.SetPosition(skip);
        m_Buffer.Write(stream);
        const Bytes bytes = stream.ToArray();
        m_Model.insert(m_Model.end(), bytes.begin() + skip, bytes.end());
    }

    CircularBuffer m_Buffer;
    std::deque<std::uint8_t> m_Model;
    std::uint8_t m_Next = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Checker checker;
    // A trailing one or two bytes are ignored.
    for (std::size_t at = 0; at + 3 <= size; at += 3) {
        checker.Apply(data[at], (data[at + 1] << 8) | data[at + 2]);
    }
    return 0;
}
