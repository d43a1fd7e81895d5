/*
 * Keeps one queue of entries per loop point. Post and Register append to it; Run takes the whole
 * queue as a batch, runs each entry once and puts the unfinished pollers back in front of what
 * arrived meanwhile. While a batch runs, the point also holds a pointer to it, so that Unregister
 * can reach entries that have left the queue.
 */
#include "engine/async/LoopPoints.h"

#include "engine/base/Console.h"

#include <array>
#include <vector>

namespace Engine {
namespace {

// Posted work or a registered poller; a poller unregistered meanwhile leaves a null entry.
struct Entry {
    LoopPoller* poller = nullptr;
    std::function<void()> work;
};

using Queue = std::vector<Entry>;

struct Point {
    Queue queued;
    Queue* running = nullptr;
};

// Indexed by the enum's value, so the size must cover every PlayerLoopTiming.
std::array<Point, 2>& Points() {
    static std::array<Point, 2> points;
    return points;
}

Point& PointOf(PlayerLoopTiming timing) {
    return Points()[static_cast<std::size_t>(timing)];
}

// Answers whether the entry is done with.
bool RunEntry(Entry& entry) {
    if (entry.poller != nullptr) {
        return entry.poller->Poll();
    }
    if (entry.work) {
        try {
            entry.work();
        } catch (...) {
            Console::LogException(std::current_exception());
        }
    }
    return true;
}

void Forget(Queue& queue, const LoopPoller& poller) noexcept {
    for (Entry& entry : queue) {
        if (entry.poller == &poller) {
            // Erasing would shift the entries under Run's index; a null entry counts as done and
            // drops out.
            entry.poller = nullptr;
            return;
        }
    }
}

} // namespace

void LoopPoints::Post(PlayerLoopTiming timing, std::function<void()> work) {
    PointOf(timing).queued.push_back({nullptr, std::move(work)});
}

void LoopPoints::Register(PlayerLoopTiming timing, LoopPoller& poller) {
    PointOf(timing).queued.push_back({&poller, {}});
}

void LoopPoints::Unregister(PlayerLoopTiming timing, LoopPoller& poller) noexcept {
    Point& point = PointOf(timing);
    Forget(point.queued, poller);
    if (point.running != nullptr) {
        Forget(*point.running, poller);
    }
}

void LoopPoints::Run(PlayerLoopTiming timing) {
    Point& point = PointOf(timing);
    Queue running;
    running.swap(point.queued);
    point.running = &running;
    // Indexed, not iterated: Unregister may null entries of this batch while it runs.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (!RunEntry(running[i])) {
            // Closes the gaps in place: from waiting A, finished W, waiting B, the kept slots
            // become A, B and the resize cuts the rest.
            LoopPoller* waiting = running[i].poller;
            running[kept].work = nullptr;
            running[kept++].poller = waiting;
        }
    }
    // The batch is a local of this call, so the pointer must not outlive it.
    point.running = nullptr;
    running.resize(kept);
    for (Entry& entry : point.queued) {
        running.push_back(std::move(entry));
    }
    point.queued.swap(running);
}

void LoopPoints::ResetForTests() {
    for (Point& point : Points()) {
        point.queued.clear();
    }
}

} // namespace Engine
