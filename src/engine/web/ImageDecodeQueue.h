#pragma once

#include "engine/web/ImageDecoder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Decodes pictures on one background thread, in the order posted, so that a large picture never
// holds up a frame. Main thread only, apart from the worker.
class ImageDecodeQueue {
public:
    class Job {
    public:
        explicit Job(std::vector<std::uint8_t> bytes) : m_Bytes(std::move(bytes)) {}

        bool IsDone() const noexcept { return m_Done.load(std::memory_order_acquire); }
        // Once done only.
        ImageDecoder::Pixels TakeResult() { return std::move(m_Result); }
        // The worker's part.
        void Run();

    private:
        std::vector<std::uint8_t> m_Bytes;
        ImageDecoder::Pixels m_Result;
        std::atomic<bool> m_Done = false;
    };

    // The job is decoded unless every holder has let it go before its turn.
    static std::shared_ptr<Job> Post(std::vector<std::uint8_t> bytes);
};

} // namespace Engine
