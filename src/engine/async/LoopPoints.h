#pragma once

#include "engine/async/PlayerLoopTiming.h"

#include <functional>

namespace Engine {

// The queues of continuations that run at the named points of the frame loop. Main thread only.
class LoopPoints {
public:
    // Queues work for the next time the point runs; work queued while that point is running waits
    // for the next frame.
    static void Post(PlayerLoopTiming timing, std::function<void()> work);
    // Runs what was queued before this call, first in first out. An exception from one piece of work
    // is written to the console and the rest still run.
    static void Run(PlayerLoopTiming timing);
    static void ResetForTests();
};

} // namespace Engine
