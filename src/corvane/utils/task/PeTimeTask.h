#pragma once

#include "engine/base/Delegate.h"

#include <utility>

namespace Corvane::Utils {

// One scheduled task of GameTaskUtil: what a run needs. When it is next due lives beside it in the
// scheduler's lists, which the per-step walk scans without reaching this record until the task is
// due. Times are milliseconds of scaled game time.
class PeTimeTask {
public:
    PeTimeTask(int id, Engine::Action<> callBack, int count, float delay)
        : id(id), callBack(std::move(callBack)), delay(delay), count(count) {}

    const int id;
    // May be null: nothing runs, but the run is counted.
    const Engine::Action<> callBack;
    // The interval between runs.
    const float delay;
    // Runs left: negative for ever, 0 or 1 one more, n more than 1 that many.
    int count;
    // Deleted: it never runs again and leaves the lists at the next step.
    bool isDispose = false;
};

} // namespace Corvane::Utils
