/*
 * Checks tasks whose outcome is set by hand through a source instead of by a coroutine. LogResult
 * awaits such a task and turns its result, failure or cancellation into one line of text. As
 * waiters resume inside the call that completes the source, the log can be compared right
 * afterwards without running any loop point.
 */
#include "engine/async/TaskCompletionSource.h"

#include "engine/async/AsyncTesting.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "support/StaticsFixture.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::Task;
using Engine::TaskCompletionSource;
using Testing::Log;

// The task and the name are taken by value so that they live in the coroutine frame across the
// wait; the log is only pointed to and must outlive it.
Task<void> LogResult(Task<std::string> pending, std::string name, Log* log) {
    try {
        log->push_back(name + ":" + co_await std::move(pending));
    } catch (const Engine::OperationCanceledException&) {
        log->push_back(name + ":cancelled");
    } catch (const std::exception& e) {
        log->push_back(name + ":" + e.what());
    }
}

using TaskCompletionSourceTest = Testing::StaticsFixture;

TEST_F(TaskCompletionSourceTest, SettingTheResultResumesEveryWaiterInsideTheCallInOrder) {
    Log log;
    TaskCompletionSource<std::string> source;
    Task<void> first = LogResult(source.Task(), "first", &log);
    // Asks the source for a second task, since a single pending task accepts just one waiter.
    Task<void> second = LogResult(source.Task(), "second", &log);
    EXPECT_TRUE(log.empty());
    source.SetResult("done");
    EXPECT_EQ(log, (Log{"first:done", "second:done"}));

    // Later tasks of a completed source end inside the call.
    Task<std::string> late = source.Task();
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.Result(), "done");
    // A completed source keeps its first outcome: the Try form answers false, the plain form
    // throws.
    EXPECT_FALSE(source.TrySetResult("again"));
    EXPECT_THROW(source.SetResult("again"), Engine::InvalidOperationException);
}

TEST_F(TaskCompletionSourceTest, FailuresAndCancellationReachTheWaiters) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*finish)(TaskCompletionSource<std::string>&);
        std::string logged;
    };
    const Case cases[] = {
        {"exception",
         [](TaskCompletionSource<std::string>& s) {
             s.SetException(std::make_exception_ptr(std::runtime_error("load failed")));
         },
         "w:load failed"},
        {"cancelled", [](TaskCompletionSource<std::string>& s) { s.SetCanceled(); }, "w:cancelled"},
    };
    for (const Case& c : cases) {
        Log log;
        TaskCompletionSource<std::string> source;
        Task<void> waiter = LogResult(source.Task(), "w", &log);
        c.finish(source);
        EXPECT_EQ(log, (Log{c.logged})) << c.what;
        EXPECT_TRUE(source.IsCompleted());
    }
    TaskCompletionSource<std::string> source;
    // A null exception pointer is refused, as a failed task would then have nothing to throw.
    EXPECT_THROW(source.SetException(nullptr), Engine::ArgumentNullException);
}

TEST_F(TaskCompletionSourceTest, ADroppedSourceCancelsWhatWaitsForIt) {
    Log log;
    // Declared outside the block so that the waiter is still there when the last copy of the
    // source goes.
    Task<void> waiter;
    {
        // An optional lets the test destroy the original at a chosen moment while the copy lives
        // on.
        std::optional<TaskCompletionSource<std::string>> source(std::in_place);
        TaskCompletionSource<std::string> copy = *source;
        waiter = LogResult(source->Task(), "w", &log);
        // Drops one of two handles to the same state. The waiter is cancelled when `copy` goes at
        // the end of the block, because nobody could complete it after that.
        source.reset();
        EXPECT_TRUE(log.empty()) << "a copy still holds the source";
    }
    EXPECT_EQ(log, (Log{"w:cancelled"}));
}

TEST_F(TaskCompletionSourceTest, VoidSourcesComplete) {
    TaskCompletionSource<> source;
    Task<void> task = source.Task();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(source.TrySetResult());
    // Completing the source is seen by a task handed out before, even with no coroutine waiting on
    // it.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_NO_THROW(task.Result());
}

TEST_F(TaskCompletionSourceTest, AWaiterTornDownEarlyIsNotResumed) {
    Log log;
    TaskCompletionSource<std::string> source;
    LogResult(source.Task(), "torn down", &log).Forget();
    // Destroys the waiter's suspended frame while the source still lives. The source must have let
    // go of the waiter, or SetResult would resume a frame that no longer exists.
    Engine::TaskScheduler::ResetForTests();
    source.SetResult("late");
    EXPECT_TRUE(log.empty());
}

} // namespace
