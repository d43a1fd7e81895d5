#pragma once

#include "corvane/modules/timer/TimerHandler.h"

#include <memory>

namespace Corvane {

// One timer of the timer module.
struct Timer {
    // What a firing needs, kept apart so that the per-frame walk reads only the small fields.
    struct Callback {
        // May be null: the timer then fires without a call.
        TimerHandler Handler;
        TimerArgs Args;
    };

    int timerId = 0;
    // Seconds left until it fires.
    float curTime = 0;
    // The duration; for a looping timer the interval.
    float time = 0;
    bool isLoop = false;
    // Dropped unfired when its list's update walk next reaches it.
    bool isNeedRemove = false;
    // A stopped timer keeps its time left.
    bool isRunning = true;
    bool isUnscaled = false;
    std::unique_ptr<Callback> callback;
};

} // namespace Corvane
