/*
 * Routes failures of tasks nobody awaited to a replaceable handler or, without one, to the
 * console. Settings live in one function-local static, built on first use, which the setters,
 * publishing and the reset share without a lock.
 */
#include "engine/async/TaskScheduler.h"

#include "engine/async/Task.h"
#include "engine/base/Console.h"

namespace Engine {
namespace {

struct SchedulerState {
    TaskScheduler::UnobservedExceptionHandler handler;
    bool propagateCanceled = false;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

} // namespace

void TaskScheduler::SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
    State().handler = std::move(handler);
}

void TaskScheduler::SetPropagateOperationCanceledException(bool propagate) {
    State().propagateCanceled = propagate;
}

bool TaskScheduler::PropagateOperationCanceledException() {
    return State().propagateCanceled;
}

void TaskScheduler::PublishUnobservedTaskException(const std::exception_ptr& error) noexcept {
    if (!error || (!State().propagateCanceled && Detail::IsOperationCanceled(error))) {
        return;
    }
    // The call runs on a copy, so a handler that installs another one does not replace the
    // callable it is running in.
    const UnobservedExceptionHandler handler = State().handler;
    if (!handler) {
        Console::LogException(error);
        return;
    }
    try {
        handler(error);
    } catch (...) {
        Console::LogException(std::current_exception());
    }
}

void TaskScheduler::ResetForTests() {
    Detail::TaskPromiseBase::DestroyUnfinishedFrames();
    State() = SchedulerState{};
}

} // namespace Engine
