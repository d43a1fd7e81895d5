#pragma once

#include "engine/base/Delegate.h"

#include <exception>

namespace Engine {

// Process-wide settings of the task library. Main thread only, like the tasks themselves.
class TaskScheduler {
public:
    using UnobservedExceptionHandler = Action<std::exception_ptr>;

    // Receives the failure of a task that nobody awaited. Null puts back the default, which writes
    // the exception to the console as an error.
    static void SetUnobservedExceptionHandler(UnobservedExceptionHandler handler);
    // A forgotten task ended by OperationCanceledException is normally dropped without a word:
    // cancelling a fire-and-forget wait is the ordinary way to end it. Set to hand those to the
    // handler too.
    static void SetPropagateOperationCanceledException(bool propagate);
    static bool PropagateOperationCanceledException();

    // Hands an unobserved failure to the handler. Never throws: a handler that throws has its own
    // exception written to the console.
    static void PublishUnobservedTaskException(const std::exception_ptr& error) noexcept;

    // Destroys every task frame that has not finished (tasks that still hold one read as empty),
    // and restores the default handler and settings.
    static void ResetForTests();
};

} // namespace Engine
