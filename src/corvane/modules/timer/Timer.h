#pragma once

#include "corvane/modules/timer/TimerHandler.h"

#include <cstdint>

namespace Corvane {

// One timer of the timer module: the small fields the per-frame walk reads, laid out densely in
// the module's lists, and a pointer to the rest, which the walk reaches only when the timer fires.
struct Timer {
    // What a firing needs, and where the timer was last seen. Owned by the module's table of ids,
    // so it stays in place while the timer is listed, moved or pending.
    struct Callback {
        // May be null: the timer then fires without a call.
        TimerHandler Handler;
        TimerArgs Args;
        // The container (see TimerModule::Place) and index where the module last found the timer.
        std::uint8_t place = 0;
        std::uint32_t index = 0;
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
    Callback* callback = nullptr;
};

} // namespace Corvane
