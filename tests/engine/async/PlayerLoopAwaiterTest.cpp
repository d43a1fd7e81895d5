/*
 * Checks how cancellation reaches the awaitable waits of the player loop. One coroutine,
 * WaitThenLog, performs whichever wait it is told to and logs only if it gets past it, so the same
 * checks can be run over the whole table of waits. A token cancelled beforehand ends the wait
 * inside the call, while one cancelled later takes effect when the loop points are next run.
 */
#include "engine/async/PlayerLoopAwaiter.h"

#include "engine/async/AsyncTesting.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/DelayAwaiter.h"
#include "engine/async/NextFrameAwaiter.h"
#include "engine/async/Task.h"
#include "engine/async/WaitUntilAwaiter.h"
#include "engine/async/YieldAwaiter.h"
#include "support/StaticsFixture.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::CancellationToken;
using Engine::CancellationTokenSource;
using Engine::PlayerLoopTiming;
using Engine::Task;
using Testing::Log;
using Testing::RunLoopPoints;

// A new value needs a branch in NameOf and WaitThenLog and an entry in kWaits; without the last,
// the loops below do not cover it.
enum class Wait { Yield, EarlyYield, WaitUntilFalse, WaitUntilTrueLater, NextFrame, Delay };

const char* NameOf(Wait wait) {
    switch (wait) {
    case Wait::Yield:
        return "Yield";
    case Wait::EarlyYield:
        return "Yield(EndOfEarlyUpdate)";
    case Wait::WaitUntilFalse:
        return "WaitUntil(false)";
    case Wait::WaitUntilTrueLater:
        return "WaitUntil(true from the first poll)";
    case Wait::NextFrame:
        return "NextFrame";
    case Wait::Delay:
        return "Delay";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

// Polls as false at the start, true from then on: cancellation must still win at the poll.
bool TrueAfterStart(int* asked) {
    // The count is raised before comparing: the first call gives 1 > 1, false, and the second 2 >
    // 1, true.
    return ++*asked > 1;
}

Task<void> WaitThenLog(Wait wait, CancellationToken token, Log* log) {
    // Lives in the coroutine frame, so the condition below may hold a reference to it while the
    // coroutine is suspended.
    int asked = 0;
    switch (wait) {
    case Wait::Yield:
        co_await Engine::Yield(token);
        break;
    case Wait::EarlyYield:
        co_await Engine::Yield(PlayerLoopTiming::EndOfEarlyUpdate, token);
        break;
    case Wait::WaitUntilFalse:
        co_await Engine::WaitUntil([] { return false; }, token);
        break;
    case Wait::WaitUntilTrueLater:
        co_await Engine::WaitUntil([&asked] { return TrueAfterStart(&asked); }, token);
        break;
    case Wait::NextFrame:
        co_await Engine::NextFrame(token);
        break;
    case Wait::Delay:
        co_await Engine::Delay(10, token);
        break;
    }
    // A cancelled wait throws out of its co_await, so an entry here means that the wait ended
    // normally.
    log->push_back("went on");
}

// The condition holds from the start, so without cancellation this completes inside the call.
Task<void> WaitTrue(CancellationToken token) {
    co_await Engine::WaitUntil([] { return true; }, token);
}

Task<void> CancelAtThePoint(CancellationTokenSource* source) {
    co_await Engine::Yield();
    source->Cancel();
}

constexpr Wait kWaits[] = {Wait::Yield,     Wait::EarlyYield, Wait::WaitUntilFalse, Wait::WaitUntilTrueLater,
                           Wait::NextFrame, Wait::Delay};

using PlayerLoopAwaiterTest = Testing::StaticsFixture;

TEST_F(PlayerLoopAwaiterTest, CancellationEndsEveryWaitAtItsNextPoll) {
    for (const Wait wait : kWaits) {
        SCOPED_TRACE(NameOf(wait));
        Log log;
        CancellationTokenSource source;
        Task<void> task = WaitThenLog(wait, source.Token(), &log);
        ASSERT_FALSE(task.IsCompleted());
        source.Cancel();
        EXPECT_FALSE(task.IsCompleted()) << "cancellation is polled, not pushed";
        // One round has to be enough for each kind of wait, including the condition that never
        // comes true and the one that would be true at this very poll.
        RunLoopPoints();
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsCanceled());
        EXPECT_THROW(task.Result(), Engine::OperationCanceledException);
        // Empty means that the cancellation was thrown at the co_await and the code after it was
        // skipped.
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(PlayerLoopAwaiterTest, AnAlreadyCancelledTokenEndsTheWaitInsideTheCall) {
    CancellationTokenSource source;
    source.Cancel();
    for (const Wait wait : kWaits) {
        Log log;
        // No loop point is run in this test, so whatever ends here has ended inside the call.
        Task<void> task = WaitThenLog(wait, source.Token(), &log);
        EXPECT_TRUE(task.IsCanceled()) << NameOf(wait);
    }
    // Looked at before the condition, even one that holds already.
    EXPECT_TRUE(WaitTrue(source.Token()).IsCanceled());
    // The counterpart with a token that is not cancelled: the same wait succeeds, so it was the
    // token that decided the line above.
    EXPECT_TRUE(WaitTrue(CancellationToken::None()).IsCompleted());
}

TEST_F(PlayerLoopAwaiterTest, ACancelDuringThePointReachesTheWaitsAfterIt) {
    Log log;
    CancellationTokenSource source;
    // Made first and thus queued ahead of the waiter at the same point. The cancel happens earlier
    // in the very run that would otherwise have let the waiter go on, so the token must be looked
    // at during the poll itself.
    Task<void> canceller = CancelAtThePoint(&source);
    Task<void> waiter = WaitThenLog(Wait::Yield, source.Token(), &log);
    RunLoopPoints();
    EXPECT_TRUE(canceller.IsCompleted());
    EXPECT_TRUE(waiter.IsCanceled());
    EXPECT_TRUE(log.empty());
}

} // namespace
