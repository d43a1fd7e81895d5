/*
 * Exercises the coroutine task type: when its body runs, how values and exceptions pass through
 * awaits, and who frees its frame. The small coroutines at the top are the building blocks; most
 * take a flag or a yield so that they end either inside the call or at a later run of the loop
 * points. Tests make a task, look at it, run the loop points and look again. The fixture collects
 * failures nobody looked at, so a test can also show that none were reported.
 */
#include "engine/async/Task.h"

#include "engine/async/AsyncTesting.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/YieldAwaiter.h"
#include "engine/base/Console.h"
#include "support/StaticsFixture.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::PlayerLoopTiming;
using Engine::Task;
using Engine::Yield;
using Testing::FrameProbe;
using Testing::Log;
using Testing::RunLoopPoints;

Task<void> MarkAroundYield(Log* log) {
    log->push_back("before");
    co_await Yield();
    log->push_back("after");
}

Task<int> Twice(int value) {
    co_return value * 2;
}

// Adds 2 * i for i from 0 to count - 1, which is count * (count - 1): 999000 for 1000.
Task<int> SumOfCompleted(int count) {
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += co_await Twice(i);
    }
    co_return sum;
}

// Awaits a made task by lvalue and by rvalue.
Task<int> AwaitMade(Task<int>* made) {
    // Awaiting an lvalue leaves the value in the task, so the second await can still take it out
    // by move. A result of 21 thus gives 42.
    const int first = co_await *made;
    const int second = co_await std::move(*made);
    co_return first + second;
}

Task<int> YieldThenReturn(int value) {
    co_await Yield();
    co_return value;
}

// The result can only be moved, so this fails to compile if the task or its awaiter copies a
// value.
Task<std::unique_ptr<int>> MakeBox(int value) {
    co_await Yield();
    co_return std::make_unique<int>(value);
}

Task<int> Unbox(Log* log) {
    std::unique_ptr<int> box = co_await MakeBox(7);
    log->push_back("unboxed");
    co_return *box;
}

// The message is taken by value so that it lives in the coroutine's frame across the wait. A
// reference to a temporary would dangle after the yield.
Task<void> Fail(bool afterYield, std::string message) {
    if (afterYield) {
        co_await Yield();
    }
    throw std::runtime_error(message);
}

// Levels 3, 2 and 1 form a chain over Fail. The log lines after the awaits must never be written,
// because a failed await throws at that spot.
Task<int> Level3(bool afterYield, Log* log) {
    co_await Fail(afterYield, "deep");
    log->push_back("level3 went on");
    co_return 3;
}

Task<int> Level2(bool afterYield, Log* log) {
    const int value = co_await Level3(afterYield, log);
    log->push_back("level2 went on");
    co_return value;
}

// Catches at the top of the chain, so the exception has crossed three awaits by then and must
// still have its type and message.
Task<std::string> Level1(bool afterYield, Log* log) {
    try {
        co_await Level2(afterYield, log);
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "nothing caught";
}

Task<void> Cancelled(bool afterYield) {
    if (afterYield) {
        co_await Yield();
    }
    throw Engine::OperationCanceledException();
}

// The probe is a parameter, so it is part of the frame and is destroyed with it. That makes the
// freeing of the frame visible from outside.
Task<void> HoldProbe(FrameProbe probe) {
    co_await Yield();
}

// Turns a refused await into a log entry, so the refusal does not end this task with a failure.
Task<void> AwaitTask(Task<int>* task, Log* log) {
    try {
        log->push_back(std::to_string(co_await *task));
    } catch (const Engine::InvalidOperationException&) {
        log->push_back("refused");
    }
}

// Its own frame holds the probe while it waits for a child whose probe reports nothing, so the
// flag speaks for the outer frame alone.
Task<void> AwaitChild(FrameProbe probe) {
    co_await HoldProbe(FrameProbe(nullptr));
}

class TaskTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // Failures are stored as text, so that tests can compare them with plain strings.
        Engine::TaskScheduler::SetUnobservedExceptionHandler(
            [this](std::exception_ptr error) { unobserved.push_back(Engine::DescribeException(error)); });
    }
    Log unobserved;
};

TEST_F(TaskTest, RunsInsideTheCallUpToItsFirstWait) {
    Log log;
    Task<void> task = MarkAroundYield(&log);
    EXPECT_EQ(log, (Log{"before"}));
    EXPECT_FALSE(task.IsCompleted());
    // Result does not block on an unfinished task: it throws.
    EXPECT_THROW(task.Result(), Engine::InvalidOperationException);

    RunLoopPoints();
    EXPECT_EQ(log, (Log{"before", "after"}));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_NO_THROW(task.Result());
}

TEST_F(TaskTest, AwaitingCompletedTasksNeverSuspends) {
    // A thousand awaits of finished tasks end inside the call, with no loop point run.
    Task<int> task = SumOfCompleted(1000);
    ASSERT_TRUE(task.IsCompleted());
    // Each await of a finished task goes straight on. Had one suspended, the task would be
    // unfinished here.
    EXPECT_EQ(task.Result(), 999000);
}

TEST_F(TaskTest, MadeCompleteTasksHoldTheirOutcome) {
    EXPECT_EQ(Task<int>::FromResult(3).Result(), 3);
    EXPECT_TRUE(Task<void>::CompletedTask().IsCompleted());
    const Task<int> failed = Task<int>::FromException(std::make_exception_ptr(std::runtime_error("made failed")));
    EXPECT_TRUE(failed.IsFaulted());
    // Reading the failure through Result also marks it as observed, which the last check of this
    // test relies on.
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_TRUE(Task<void>::FromCanceled().IsCanceled());
    EXPECT_FALSE(Task<int>().IsCompleted()) << "an empty task";
    EXPECT_THROW(Task<int>().Result(), Engine::InvalidOperationException);
    EXPECT_TRUE(unobserved.empty()) << "looked at, or cancelled";
}

TEST_F(TaskTest, ATaskMadeFromAResultHasNoFrameAndBehavesAsACompletedOne) {
    Task<int> made = Task<int>::FromResult(21);
    EXPECT_TRUE(made.IsCompleted());
    EXPECT_FALSE(made.IsFaulted());
    EXPECT_EQ(made.Exception(), nullptr);
    EXPECT_EQ(AwaitMade(&made).Result(), 42);

    // Unlike awaiting an lvalue, moving a task hands over the outcome, and the source then behaves
    // like an empty task.
    Task<int> moved = Task<int>::FromResult(5);
    Task<int> target = std::move(moved);
    EXPECT_FALSE(moved.IsCompleted()) << "moving empties the source";
    EXPECT_EQ(target.Result(), 5);
    target = Task<int>::FromResult(6);
    EXPECT_EQ(target.Result(), 6);
    target.Forget();
    EXPECT_FALSE(target.IsCompleted()) << "forgetting empties it";
}

TEST_F(TaskTest, ValuesTravelThroughAwaitsAndMoveOnlyValuesAreMoved) {
    Log log;
    Task<int> unboxed = Unbox(&log);
    Task<int> plain = YieldThenReturn(5);
    EXPECT_TRUE(log.empty());
    // One run is enough for both levels: when the inner coroutine ends, the one awaiting it goes
    // on at once.
    RunLoopPoints();
    ASSERT_TRUE(unboxed.IsCompleted());
    EXPECT_EQ(unboxed.Result(), 7);
    EXPECT_EQ(log, (Log{"unboxed"}));
    EXPECT_EQ(plain.Result(), 5);
}

TEST_F(TaskTest, ExceptionsTravelThroughThreeAwaits) {
    for (const bool afterYield : {false, true}) {
        SCOPED_TRACE(afterYield ? "thrown after a wait" : "thrown inside the call");
        Log log;
        Task<std::string> task = Level1(afterYield, &log);
        // Without a yield the whole chain fails and is caught inside the call. With one it is
        // still waiting here.
        EXPECT_EQ(task.IsCompleted(), !afterYield);
        RunLoopPoints();
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), "caught deep");
        EXPECT_TRUE(log.empty()) << "code after a failed await ran";

        // Without the catch of level 1 the exception ends up in the task itself, where Result
        // rethrows it.
        Task<int> uncaught = Level2(afterYield, &log);
        RunLoopPoints();
        EXPECT_TRUE(uncaught.IsFaulted());
        EXPECT_THROW(uncaught.Result(), std::runtime_error);
    }
    EXPECT_TRUE(unobserved.empty());
}

TEST_F(TaskTest, UnobservedFailuresReachTheHandler) {
    struct Case {
        const char* what;
        void (*run)();
        Log reported;
    };
    // A failure is reported when its task is forgotten or dropped without anybody having read it,
    // whether it came before or after. Reading it through Result or Exception keeps it from the
    // handler.
    const Case cases[] = {
        {"forgotten, fails later", [] { Fail(true, "later").Forget(); }, {"later"}},
        {"dropped, fails later", [] { static_cast<void>(Fail(true, "later")); }, {"later"}},
        {"forgotten after failing in the call", [] { Fail(false, "now").Forget(); }, {"now"}},
        {"failure read through Result",
         [] {
             Task<void> task = Fail(false, "read");
             EXPECT_THROW(task.Result(), std::runtime_error);
         },
         {}},
        {"failure read through Exception", [] { EXPECT_TRUE(Fail(false, "read").Exception()); }, {}},
        {"forgotten, succeeds", [] { YieldThenReturn(1).Forget(); }, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, so a report is charged to the case that caused it.
        unobserved.clear();
        c.run();
        RunLoopPoints();
        EXPECT_EQ(unobserved, c.reported) << c.what;
    }
}

TEST_F(TaskTest, ForgottenCancellationIsQuietUnlessAskedFor) {
    Cancelled(false).Forget();
    // Covers both moments: cancelled before Forget is called, and cancelled later in a frame that
    // nobody owns any more.
    Cancelled(true).Forget();
    RunLoopPoints();
    EXPECT_TRUE(unobserved.empty());

    // With the switch on, a forgotten cancellation is reported like any other failure.
    Engine::TaskScheduler::SetPropagateOperationCanceledException(true);
    Cancelled(true).Forget();
    RunLoopPoints();
    EXPECT_EQ(unobserved, (Log{"System.OperationCanceledException: The operation was canceled."}));
}

TEST_F(TaskTest, DefaultHandlerWritesTheConsoleAndAThrowingHandlerDoesToo) {
    Engine::ConsoleCapture console;
    // A null handler brings back the default, which writes errors to the console.
    Engine::TaskScheduler::SetUnobservedExceptionHandler(nullptr);
    Fail(true, "to the console").Forget();
    RunLoopPoints();
    EXPECT_EQ(console.Texts(Engine::LogType::Error), (Log{"to the console"}));

    console.Clear();
    Engine::TaskScheduler::SetUnobservedExceptionHandler(
        [](std::exception_ptr) { throw Engine::InvalidOperationException("handler broke"); });
    Fail(true, "lost").Forget();
    RunLoopPoints();
    // The handler's own exception is what gets logged. The failure it was given, "lost", does not
    // appear.
    EXPECT_EQ(console.Texts(Engine::LogType::Error), (Log{"System.InvalidOperationException: handler broke"}));
}

TEST_F(TaskTest, OnlyOneCoroutineMayWaitForATask) {
    Log log;
    Task<int> shared = YieldThenReturn(4);
    // The first waiter suspends and takes the only place. The second is refused inside its call,
    // before any loop point has run.
    Task<void> first = AwaitTask(&shared, &log);
    Task<void> second = AwaitTask(&shared, &log);
    EXPECT_EQ(log, (Log{"refused"}));
    RunLoopPoints();
    EXPECT_EQ(log, (Log{"refused", "4"}));
    // Once it has ended it can be awaited again, without waiting.
    Task<void> third = AwaitTask(&shared, &log);
    EXPECT_EQ(log.back(), "4");
    EXPECT_TRUE(third.IsCompleted());
}

TEST_F(TaskTest, ForgottenFramesFreeThemselvesWhenTheyEnd) {
    bool freed = false;
    // A forgotten task has no owner left, so the frame must free itself at its end, and not
    // earlier while it still waits.
    HoldProbe(FrameProbe(&freed)).Forget();
    EXPECT_FALSE(freed);
    RunLoopPoints();
    EXPECT_TRUE(freed);

    bool ownedFreed = false;
    {
        Task<void> owned = HoldProbe(FrameProbe(&ownedFreed));
        RunLoopPoints();
        EXPECT_TRUE(owned.IsCompleted());
        EXPECT_FALSE(ownedFreed) << "a finished frame goes with its task, not before";
    }
    // The owner's scope has closed, which frees the finished frame.
    EXPECT_TRUE(ownedFreed);
}

TEST_F(TaskTest, ResetTearsDownUnfinishedChainsAndEmptiesTheirTasks) {
    bool outerFreed = false;
    bool forgottenFreed = false;
    Task<void> outer = AwaitChild(FrameProbe(&outerFreed));
    HoldProbe(FrameProbe(&forgottenFreed)).Forget();

    // Nothing has run yet: the outer frame waits for its child, the child for a loop point, and
    // the forgotten frame has no owner. All must go, and the task still held here is emptied so
    // that it does not point to a freed frame.
    Engine::TaskScheduler::ResetForTests();
    EXPECT_TRUE(outerFreed);
    EXPECT_TRUE(forgottenFreed);
    EXPECT_FALSE(outer.IsCompleted());
    // The torn-down waits are gone from the loop points: running them touches no freed frame.
    RunLoopPoints();
    EXPECT_FALSE(outer.IsCompleted());
}

} // namespace
