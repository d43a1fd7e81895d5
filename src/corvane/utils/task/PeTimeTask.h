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
        : id(id), delay(delay), count(count), callBack(std::move(callBack)) {}

    // The small fields first: with the start of the callback they share the record's first cache line.
    const int id;
    // The interval between runs.
    const float delay;
    // Runs left: negative for ever, 0 or 1 one more, n more than 1 that many.
    int count;
    // Deleted: it never runs again and leaves the lists at the next step.
    bool isDispose = false;
    // May be null: nothing runs, but the run is counted.
    const Engine::Action<> callBack;
};

} // namespace Corvane::Utils
