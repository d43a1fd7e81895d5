/*
 * Checks how a cancel travels from a source through its tokens to registered callbacks, and from
 * parent sources to linked ones. A registration object stands for one waiting callback: disposing
 * or destroying it before the cancel takes the callback out, so the tests hold registrations in
 * named variables for as long as the callbacks should stay.
 */
#include "engine/async/CancellationToken.h"

#include "engine/async/CancellationTokenSource.h"
#include "support/Signal.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::CancellationToken;
using Engine::CancellationTokenRegistration;
using Engine::CancellationTokenSource;
using Calls = std::vector<std::string>;

TEST(CancellationTokenTest, NoneIsNeverCancelled) {
    const CancellationToken none = CancellationToken::None();
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    Testing::Signal<> called;
    const CancellationTokenRegistration registration = none.Register(called.Slot());
    EXPECT_FALSE(called.Fired());
    EXPECT_EQ(none, CancellationToken());
}

TEST(CancellationTokenTest, CancelReachesEveryTokenAndCallbackOnce) {
    CancellationTokenSource source;
    const CancellationToken token = source.Token();
    EXPECT_TRUE(token.CanBeCanceled());
    EXPECT_EQ(token, source.Token());
    // Tokens compare by the source they came from, so one from a fresh source differs.
    EXPECT_FALSE(token == CancellationTokenSource().Token());

    Testing::Signal<std::string> calls;
    const auto first = token.Register(calls.Slot("first"));
    const auto second = token.Register(calls.Slot("second"));
    source.Cancel();
    // The second call changes nothing: each callback is recorded once. The expected order below is
    // newest registration first.
    source.Cancel();
    EXPECT_EQ(calls.Calls(), (Calls{"second", "first"}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), Engine::OperationCanceledException);

    // Too late to wait: the callback runs at once.
    const auto late = token.Register(calls.Slot("late"));
    EXPECT_EQ(calls.Last(), "late");
}

TEST(CancellationTokenTest, DisposedRegistrationsDoNotRun) {
    CancellationTokenSource source;
    Testing::Signal<std::string> calls;
    CancellationTokenRegistration dropped = source.Token().Register(calls.Slot("dropped"));
    { const auto scoped = source.Token().Register(calls.Slot("scoped")); }
    CancellationTokenRegistration moved = source.Token().Register(calls.Slot("moved"));
    // Moving passes the waiting callback on to the target, so it still runs, and runs once,
    // although two registration objects exist.
    CancellationTokenRegistration target = std::move(moved);
    // A callback may take out one that has not run yet.
    const auto remover = source.Token().Register([&calls, &dropped] {
        calls.Record("remover");
        dropped.Dispose();
    });
    source.Cancel();
    // The remover was registered last and therefore runs first, while "dropped" is still waiting
    // and can be taken out. "scoped" left when its block ended.
    EXPECT_EQ(calls.Calls(), (Calls{"remover", "moved"}));
    EXPECT_THROW(static_cast<void>(source.Token().Register(nullptr)), Engine::ArgumentNullException);
}

TEST(CancellationTokenTest, ThrowingCallbacksDoNotStopTheOthers) {
    CancellationTokenSource source;
    Testing::Signal<std::string> calls;
    const auto a = source.Token().Register(calls.Slot("a"));
    const auto b = source.Token().Register([] { throw std::runtime_error("b failed"); });
    const auto c = source.Token().Register([] { throw std::logic_error("c failed"); });
    // Callbacks run as c, b, a. The logic_error from c is kept until a has run and is then thrown
    // to the caller, while the later runtime_error from b does not surface.
    EXPECT_THROW(source.Cancel(), std::logic_error);
    EXPECT_EQ(calls.Calls(), (Calls{"a"}));
    EXPECT_TRUE(source.IsCancellationRequested());
}

TEST(CancellationTokenTest, LinkedSourceFollowsAnyParent) {
    struct Case {
        const char* what;
        int cancelled; // index of the parent cancelled, -1 for the linked source itself
        bool parentsSeeIt;
    };
    // Cancellation flows from parent to linked source only, so cancelling the linked source leaves
    // both parents untouched.
    const Case cases[] = {{"first parent", 0, true}, {"second parent", 1, true}, {"own cancel", -1, false}};
    for (const Case& c : cases) {
        CancellationTokenSource parents[2];
        CancellationTokenSource linked =
            CancellationTokenSource::CreateLinkedTokenSource({parents[0].Token(), parents[1].Token()});
        if (c.cancelled < 0) {
            linked.Cancel();
        } else {
            parents[c.cancelled].Cancel();
        }
        EXPECT_TRUE(linked.Token().IsCancellationRequested()) << c.what;
        EXPECT_EQ(parents[0].IsCancellationRequested() || parents[1].IsCancellationRequested(), c.parentsSeeIt)
            << c.what;
    }

    CancellationTokenSource done;
    done.Cancel();
    // A parent that is already cancelled makes the new source cancelled from the start. The empty
    // token beside it can never be cancelled and is accepted as a parent.
    EXPECT_TRUE(CancellationTokenSource::CreateLinkedTokenSource({CancellationToken(), done.Token()})
                    .IsCancellationRequested());
}

TEST(CancellationTokenTest, DestroyedLinkedSourceStopsListening) {
    CancellationTokenSource parent;
    CancellationToken orphan;
    {
        CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
        // The token outlives its source and can still be asked. The parent's later cancel no
        // longer reaches it, so it goes on reporting false.
        orphan = linked.Token();
    }
    parent.Cancel();
    EXPECT_FALSE(orphan.IsCancellationRequested());
}

} // namespace
