#pragma once

#include "engine/async/LoopPoints.h"

#include <string>
#include <utility>
#include <vector>

namespace Testing {

// The two loop points of one frame, in the order the frame loop runs them.
inline void RunLoopPoints() {
    Engine::LoopPoints::Run(Engine::PlayerLoopTiming::EndOfEarlyUpdate);
    Engine::LoopPoints::Run(Engine::PlayerLoopTiming::Update);
}

// Sets a flag when destroyed: passed by value into a coroutine, it tells when the frame is freed.
class FrameProbe {
public:
    explicit FrameProbe(bool* freed) : m_Freed(freed) {}
    FrameProbe(FrameProbe&& other) noexcept : m_Freed(std::exchange(other.m_Freed, nullptr)) {}
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
    ~FrameProbe() {
        if (m_Freed != nullptr) {
            *m_Freed = true;
        }
    }

private:
    bool* m_Freed;
};

using Log = std::vector<std::string>;

} // namespace Testing
