#include "engine/async/LoopPoints.h"

#include "engine/base/Console.h"

#include <array>
#include <vector>

namespace Engine {
namespace {

using Queue = std::vector<std::function<void()>>;

std::array<Queue, 2>& Queues() {
    static std::array<Queue, 2> queues;
    return queues;
}

Queue& QueueOf(PlayerLoopTiming timing) { return Queues()[static_cast<std::size_t>(timing)]; }

} // namespace

void LoopPoints::Post(PlayerLoopTiming timing, std::function<void()> work) { QueueOf(timing).push_back(std::move(work)); }

void LoopPoints::Run(PlayerLoopTiming timing) {
    Queue running;
    running.swap(QueueOf(timing));
    for (auto& work : running) {
        try {
            work();
        } catch (...) {
            Console::LogException(std::current_exception());
        }
    }
}

void LoopPoints::ResetForTests() {
    for (auto& queue : Queues()) {
        queue.clear();
    }
}

} // namespace Engine
