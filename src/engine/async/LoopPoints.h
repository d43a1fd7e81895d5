#pragma once

#include "engine/async/LoopPoller.h"
#include "engine/async/PlayerLoopTiming.h"

#include <functional>

namespace Engine {

// The queues of continuations and pollers that run at the named points of the frame loop, first in
// first out. Main thread only.
class LoopPoints {
public:
    // Queues work for the next time the point runs; work queued while that point is running waits
    // for the next frame.
    static void Post(PlayerLoopTiming timing, std::function<void()> work);
    // Polls `poller` from the next run of the point on (the same rule as Post) until it answers
    // true. The poller stays owned by the caller and must be unregistered if it goes first.
    static void Register(PlayerLoopTiming timing, LoopPoller& poller);
    static void Unregister(PlayerLoopTiming timing, LoopPoller& poller) noexcept;
    // Runs what was queued before this call, first in first out; pollers that are not done keep
    // their place ahead of what was queued meanwhile. An exception from one piece of work is
    // written to the console and the rest still run.
    static void Run(PlayerLoopTiming timing);
    static void ResetForTests();
};

} // namespace Engine
