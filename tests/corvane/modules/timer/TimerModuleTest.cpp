/*
 * Drives the timer module by hand through Update(scaled delta, unscaled delta) and checks which
 * callbacks ran, in which order, and what time is left. Timers sit in two lists, one per clock; an
 * update walks the scaled list first, then the unscaled one. Changes made inside a callback, such
 * as adding, removing or switching clocks, take full effect only when the walk passes the timer or
 * the update ends, and many tests pin down that delay. The last two tests use real worker-thread
 * tickers and synchronise through a gate.
 */
#include "corvane/modules/timer/TimerModule.h"

#include "corvane/FrameworkTypes.h"
#include "corvane/modules/GameModule.h"
#include "corvane/modules/RootModule.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Log = std::vector<std::string>;

// GoogleTest builds a new fixture object for each test, so a test starts with an empty log and a
// module whose first id is 1.
class TimerModuleTest : public Testing::StaticsFixture {
protected:
    // A callback that writes its name to the log.
    TimerHandler Note(std::string name) {
        // Captures the fixture pointer, so the log must still exist whenever the timer fires. The
        // name is copied into the callback and outlives the caller's argument.
        return [this, name](const TimerArgs&) {
            fired.push_back(name);
        };
    }
    // A callback that writes its name, then does more.
    template <class F>
    TimerHandler NoteThen(std::string name, F then) {
        // The name is logged before the extra step runs, so a step that throws still leaves its
        // entry in the log. The step is copied, but whatever it captured by reference must live
        // until the last firing.
        return [this, name, then](const TimerArgs&) {
            fired.push_back(name);
            then();
        };
    }

    // Built directly rather than fetched through GameModule, so it moves forward only when a test
    // calls Update.
    std::shared_ptr<TimerModule> timers = std::make_shared<TimerModule>();
    Log fired;
};

// The unscaled delta of 7 would fire a 2-second timer at once if the module read the wrong
// argument. Four scaled steps of 0.5 use up the 2 seconds, and the later big update shows that the
// timer does not fire twice.
TEST_F(TimerModuleTest, TheFirstTimerIsOneCountsDownTheScaledDeltaAndIsGoneOnceItFires) {
    const int id = timers->AddTimer(Note("t"), 2);
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(timers->IsRunning(id));
    for (const float left : {1.5f, 1.0f, 0.5f}) {
        timers->Update(0.5f, 7);
        EXPECT_FLOAT_EQ(timers->GetLeftTime(id), left);
    }
    EXPECT_THAT(fired, IsEmpty());
    timers->Update(0.5f, 7);
    EXPECT_THAT(fired, ElementsAre("t"));
    EXPECT_FALSE(timers->IsRunning(id));
    EXPECT_EQ(timers->GetLeftTime(id), 0);
    timers->Update(5, 5);
    EXPECT_THAT(fired, ElementsAre("t"));
}

// Zero left already counts as due. With time 2 and delta 0.75 the time left goes 1.25, 0.5, -0.25,
// so the third update fires; a time of 0 fires in the first update even when the delta is 0.
// Running all five updates also shows that there is no second firing.
TEST_F(TimerModuleTest, AOneShotFiresInTheUpdateWhereItsTimeLeftReachesZeroOrLess) {
    struct Case {
        float time;
        float delta;
        int firesInUpdate;
    };
    for (const Case c : {Case{2, 0.5f, 4}, Case{2, 0.75f, 3}, Case{0, 0, 1}, Case{-1, 0, 1}, Case{0.25f, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << ", delta " << c.delta);
        TimerModule module;
        int calls = 0;
        module.AddTimer([&calls](const TimerArgs&) { ++calls; }, c.time);
        for (int update = 1; update <= 5; ++update) {
            module.Update(c.delta, c.delta);
            EXPECT_EQ(calls, update >= c.firesInUpdate ? 1 : 0) << "after update " << update;
        }
    }
}

// The case 0.5, 2, 1, 1 gives 0, 2, 3, 1: the two equal times keep the order in which they were
// added, and the 2-second timer comes last although it was added second.
TEST_F(TimerModuleTest, TimersFireInTheOrderOfTheirTimeLeftWhenAddedAndEqualTimesInTheOrderAdded) {
    struct Case {
        std::vector<float> times;
        Log order;
    };
    for (const Case& c : {Case{{1, 1, 1}, {"0", "1", "2"}}, Case{{3, 1}, {"1", "0"}}, Case{{2, 1, 2}, {"1", "0", "2"}},
                          Case{{0.5f, 2, 1, 1}, {"0", "2", "3", "1"}}}) {
        fired.clear();
        timers->RemoveAllTimer();
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            timers->AddTimer(Note(std::to_string(i)), c.times[i]);
        }
        // A delta of 5 makes every timer of the case due in one update, so the log shows the list
        // order directly.
        timers->Update(5, 5);
        EXPECT_EQ(fired, c.order);
    }
}

// Insertion stops at the first entry with strictly more time left and does not sort the list. From
// y 5, x 3: p 4 goes before y, q 2 before p, r 6 to the end, and e 5 passes the equal y and stops
// before r. The walk then meets q, p, y, x, e, r.
TEST_F(TimerModuleTest, AnAddedTimerGoesBeforeTheFirstListedOneWithMoreTimeLeftAlsoWhenTheListIsOutOfOrder) {
    const int y = timers->AddTimer(Note("y"), 2);
    const int x = timers->AddTimer(Note("x"), 4);
    timers->Update(1, 1);
    // y (5) now stands before x (3): the list is no longer sorted by time left.
    timers->ResetTimer(y, 5, false, false);
    const int p = timers->AddTimer(Note("p"), 4);
    const int q = timers->AddTimer(Note("q"), 2);
    timers->AddTimer(Note("r"), 6);
    timers->AddTimer(Note("e"), 5);
    EXPECT_EQ(timers->GetLeftTime(p), 4);
    EXPECT_EQ(timers->GetLeftTime(q), 2);
    EXPECT_EQ(timers->GetLeftTime(x), 3);
    timers->Update(10, 10);
    EXPECT_THAT(fired, ElementsAre("q", "p", "y", "x", "e", "r"));
}

// Restart leaves a at 1 and the reset raises it to 4 without moving it, so the list reads a 4, b 3
// when c arrives with 2.
TEST_F(TimerModuleTest, AnAdditionAfterAChangedTimeLeftIsPlacedByTheChangedTime) {
    const int a = timers->AddTimer(Note("a"), 1);
    timers->AddTimer(Note("b"), 3);
    timers->Restart(a);
    timers->ResetTimer(a, 4, false, false);
    timers->AddTimer(Note("c"), 2);
    timers->Update(10, 10);
    // c is placed before the first with more time left, a (4), not by a's time when it was added.
    EXPECT_THAT(fired, ElementsAre("c", "a", "b"));
}

TEST_F(TimerModuleTest, AHandlerReplacedFromItsOwnCallFinishesThatCallAndTheNewOneFiresNext) {
    // Declared before the timer is added and captured by reference, because the callback needs the
    // id that AddTimer returns only afterwards.
    int id = 0;
    std::string kept = "first";
    // Here kept is captured by value, so the string lives inside the callback object itself. If
    // the reset destroyed the running handler, the later push would read a dead string.
    id = timers->AddTimer(
        [&, kept](const TimerArgs&) {
            timers->ResetTimer(id, Note("second"), 1, true);
            // Still this call's own capture after the replacement.
            fired.push_back(kept);
        },
        1, true);
    timers->Update(1, 1);
    // The self-reset's extra interval: 2 left.
    timers->Update(2, 2);
    EXPECT_THAT(fired, ElementsAre("first", "second"));
}

// The logged numbers tell the cases apart: 0 and 2 are argument counts, 99 would mean a null
// array, and 100 marks the other member function. A timer added without arguments gets an empty
// array, not a null one. Once the reset has bound OnOther, the next firing logs 100 instead of a
// count.
TEST_F(TimerModuleTest, AMemberFunctionBindsInTheCallThatAddsOrResetsTheTimer) {
    struct Hud {
        void OnTick(const TimerArgs& args) { ticks.push_back(args ? args->size() : 99); }
        void OnOther(const TimerArgs&) { ticks.push_back(100); }
        std::vector<std::size_t> ticks;
    } hud;
    const int id = timers->AddTimer(&hud, &Hud::OnTick, 1, true);
    timers->AddTimer(&hud, &Hud::OnTick, 1, false, false, 7, "x");
    timers->Update(1, 1);
    timers->ResetTimer(id, &hud, &Hud::OnOther, 1);
    timers->Update(1, 1);
    EXPECT_THAT(hud.ticks, ElementsAre(0, 2, 100));
}

// Stop freezes the time at 1.5 even through a 10-second update, and Resume continues from there to
// 1.0. Restart both sets the timer running again and puts back the full 2 seconds, so no Resume is
// needed after it.
TEST_F(TimerModuleTest, AStoppedTimerKeepsItsTimeLeftResumeGoesOnAndRestartPutsBackTheFullDuration) {
    const int id = timers->AddTimer(Note("t"), 2);
    timers->Update(0.5f, 0.5f);
    timers->Stop(id);
    EXPECT_FALSE(timers->IsRunning(id));
    timers->Update(10, 10);
    EXPECT_FLOAT_EQ(timers->GetLeftTime(id), 1.5f);
    timers->Resume(id);
    timers->Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(timers->GetLeftTime(id), 1.0f);
    timers->Stop(id);
    timers->Restart(id);
    EXPECT_TRUE(timers->IsRunning(id));
    EXPECT_FLOAT_EQ(timers->GetLeftTime(id), 2.0f);
    EXPECT_THAT(fired, IsEmpty());
}

TEST_F(TimerModuleTest, OperationsOnAnIdNoTimerBearsDoNothing) {
    const int id = timers->AddTimer(Note("t"), 1);
    // The single timer has id 1, so id + 1 is the next number, not yet given out. The final update
    // shows that none of these calls disturbed the real timer.
    for (const int unknown : {0, -1, id + 1}) {
        timers->Stop(unknown);
        timers->Resume(unknown);
        timers->Restart(unknown);
        timers->ResetTimer(unknown, Note("other"), 9, true, true);
        timers->ResetTimer(unknown, 9, true, true);
        timers->RemoveTimer(unknown);
        EXPECT_FALSE(timers->IsRunning(unknown));
        EXPECT_EQ(timers->GetLeftTime(unknown), 0);
    }
    timers->Update(1, 1);
    EXPECT_THAT(fired, ElementsAre("t"));
}

// Each firing adds one interval to the time left, and firing repeats while the result is zero or
// less. For 0.25 and a 1-second frame: -0.75, -0.5, -0.25 and 0 are each due, which makes four
// firings and leaves 0.25. For 0.375: -0.625 and -0.25 are due, which leaves 0.125.
TEST_F(TimerModuleTest, ALoopingTimerFiresOnceForEveryIntervalElapsedWithinTheSameUpdate) {
    struct Case {
        const char* name;
        float interval;
        float delta;
        int updates;
        int fires;
        float leftAfter;
    };
    // Intervals and deltas are sums of powers of two, which floats hold exactly, so a time left of
    // exactly 0 is really reached and the counts do not hang on rounding.
    const Case cases[] = {
        {"a 1-second frame over a quarter second", 0.25f, 1, 1, 4, 0.25f},
        {"a 1-second frame over three eighths", 0.375f, 1, 1, 2, 0.125f},
        {"short frames", 0.25f, 0.125f, 4, 2, 0.25f},
        {"two long frames", 0.25f, 1, 2, 8, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimerModule module;
        int calls = 0;
        const int id = module.AddTimer([&calls](const TimerArgs&) { ++calls; }, c.interval, true);
        for (int i = 0; i < c.updates; ++i) {
            module.Update(c.delta, c.delta);
        }
        EXPECT_EQ(calls, c.fires);
        EXPECT_FLOAT_EQ(module.GetLeftTime(id), c.leftAfter);
        EXPECT_TRUE(module.IsRunning(id));
    }
}

TEST_F(TimerModuleTest, ALoopingTimerWhoseIntervalCannotCatchUpFiresOncePerUpdate) {
    // Zero and negative intervals never catch up; an interval lost in the rounding of the time
    // left would make the catch-up endless.
    for (const float interval : {0.0f, -0.5f, 1e-8f}) {
        SCOPED_TRACE(interval);
        TimerModule module;
        int calls = 0;
        module.AddTimer([&calls](const TimerArgs&) { ++calls; }, interval, true);
        for (int update = 1; update <= 3; ++update) {
            module.Update(1, 1);
            EXPECT_EQ(calls, update);
        }
    }
}

TEST_F(TimerModuleTest, AnUnscaledTimerCountsWhileTheTimeScaleIsZeroAndAScaledOneDoesNot) {
    // At game speed 0 the frames below bring a scaled delta of 0 while the unscaled clock still
    // gets 0.5 per frame, so the unscaled 1-second timer is due in the second frame.
    Engine::GameObject::Create("Root")->AddComponent<RootModule>()->SetGameSpeed(0);
    std::shared_ptr<ITimerModule> module = GameModule::Timer();
    const int scaled = module->AddTimer(Note("scaled"), 1);
    const int unscaled = module->AddTimer(Note("unscaled"), 1, false, true);
    Engine::PlayerLoop::RunFrame(0.5f);
    EXPECT_FLOAT_EQ(module->GetLeftTime(scaled), 1);
    EXPECT_FLOAT_EQ(module->GetLeftTime(unscaled), 0.5f);
    Engine::PlayerLoop::RunFrame(0.5f);
    EXPECT_THAT(fired, ElementsAre("unscaled"));
    EXPECT_TRUE(module->IsRunning(scaled));
}

TEST_F(TimerModuleTest, TheTimerModuleIsTheFrameworkClassForItsInterfaceUpdatedByTheModuleSystem) {
    std::shared_ptr<ITimerModule> module = GameModule::Timer();
    ASSERT_NE(module, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TimerModule>(module), nullptr);
    EXPECT_EQ(FrameworkTypes::Assembly().GetType("Corvane.TimerModule"), &TimerModule::StaticType());
    EXPECT_EQ(GameModule::Timer(), module);
    EXPECT_EQ(ModuleSystem::GetModule<ITimerModule>(), module);
    module->AddTimer(Note("scaled"), 1);
    module->AddTimer(Note("unscaled"), 2, false, true);
    // The two deltas differ on purpose of the check: the unscaled timer needs the full 2, so it
    // would not fire if it were handed the scaled 1.
    ModuleSystem::Update(1, 2);
    EXPECT_THAT(fired, ElementsAre("scaled", "unscaled"));
}

// RemoveTimer only marks the timer; until a walk reaches it, IsRunning and GetLeftTime answer as
// before. ResetTimer clears the mark, but Restart does not, so only the reset timer fires.
TEST_F(TimerModuleTest, ARemovedTimerStaysVisibleUntilItsWalkDropsItUnfiredAndAResetRevivesIt) {
    const int removed = timers->AddTimer(Note("removed"), 1);
    const int revived = timers->AddTimer(Note("revived"), 1);
    timers->RemoveTimer(removed);
    timers->RemoveTimer(revived);
    EXPECT_TRUE(timers->IsRunning(removed));
    EXPECT_EQ(timers->GetLeftTime(removed), 1);
    timers->ResetTimer(revived, 0.5f, false, false);
    timers->Restart(removed);
    timers->Update(1, 1);
    EXPECT_THAT(fired, ElementsAre("revived"));
    EXPECT_FALSE(timers->IsRunning(removed));
}

TEST_F(TimerModuleTest, ALoopingTimerRemovedInItsOwnCallbackDoesNotFireAgainNotEvenInTheCatchUp) {
    int id = 0;
    // Without the removal a 1-second update would fire this 0.25-second loop four times. The
    // removal in the first call must therefore be seen before each further catch-up firing.
    id = timers->AddTimer(NoteThen("loop", [&] { timers->RemoveTimer(id); }), 0.25f, true);
    timers->Update(1, 1);
    timers->Update(1, 1);
    EXPECT_THAT(fired, ElementsAre("loop"));
    EXPECT_EQ(timers->GetLeftTime(id), 0);
}

// The new timer stays out of the running walk: it is set to 0.5, and the current delta of 1 would
// otherwise have fired it. It can already be looked up and reset by id inside the callback, and
// still has its full 0.5 after the update.
TEST_F(TimerModuleTest, ATimerAddedInACallbackCountsFromTheNextUpdateAndItsIdWorksAtOnce) {
    int added = 0;
    timers->AddTimer(NoteThen("first",
                              [&] {
                                  added = timers->AddTimer(Note("added"), 0);
                                  EXPECT_TRUE(timers->IsRunning(added));
                                  EXPECT_EQ(timers->GetLeftTime(added), 0);
                                  timers->ResetTimer(added, 0.5f, false, false);
                              }),
                     0.5f);
    timers->Update(1, 1);
    EXPECT_EQ(added, 2);
    EXPECT_THAT(fired, ElementsAre("first"));
    EXPECT_FLOAT_EQ(timers->GetLeftTime(added), 0.5f);
    timers->Update(0.5f, 0.5f);
    EXPECT_THAT(fired, ElementsAre("first", "added"));
}

// Outside an update the move happens at once. With 5 seconds left the timer lands between 4 and 6
// in the unscaled list, and a scaled delta of 10 no longer touches it.
TEST_F(TimerModuleTest, AResetToTheOtherClockMovesTheTimerIntoThatListByItsTimeLeft) {
    timers->AddTimer(Note("real 4"), 4, false, true);
    timers->AddTimer(Note("real 6"), 6, false, true);
    const int moved = timers->AddTimer(Note("moved"), 1);
    timers->ResetTimer(moved, 5, false, true);
    timers->Update(10, 0);
    EXPECT_THAT(fired, IsEmpty());
    timers->Update(0, 10);
    EXPECT_THAT(fired, ElementsAre("real 4", "moved", "real 6"));
}

TEST_F(TimerModuleTest, AClockChangeInACallbackChangesTheFieldsAtOnceAndMovesTheTimerAfterTheUpdate) {
    const int moved = timers->AddTimer(Note("moved"), 3);
    // This timer has less time left than the 3-second one, so the scaled walk reaches it first and
    // the reset value of 2 is what the same walk then counts down to 1.
    timers->AddTimer(NoteThen("mover", [&] { timers->ResetTimer(moved, 2, false, true); }), 1);
    timers->Update(1, 1);
    // Counted by the rest of this update's scaled walk, and moved after it: the unscaled walk did
    // not count it too.
    EXPECT_FLOAT_EQ(timers->GetLeftTime(moved), 1);
    timers->Update(5, 0);
    EXPECT_THAT(fired, ElementsAre("mover"));
    timers->Update(0, 1);
    EXPECT_THAT(fired, ElementsAre("mover", "moved"));
}

TEST_F(TimerModuleTest, RemoveAllFromACallbackStopsEveryFiringOfThatUpdateButKeepsTimersAddedAfterIt) {
    int survivor = 0;
    // Passed by the walk before the clearer fires: only the end of the update drops it.
    const int passed = timers->AddTimer(Note("stopped"), 0.5f);
    timers->Stop(passed);
    timers->AddTimer(NoteThen("clearer",
                              [&] {
                                  timers->RemoveAllTimer();
                                  // Added after the clearing, so it is not among the removed
                                  // timers, and it keeps its full 0.5 because additions in a
                                  // callback do not count in the current update.
                                  survivor = timers->AddTimer(Note("survivor"), 0.5f);
                              }),
                     1);
    timers->AddTimer(Note("scaled"), 1);
    timers->AddTimer(Note("unscaled"), 1, false, true);
    const int looping = timers->AddTimer(Note("loop"), 0.25f, true, true);
    timers->Update(1, 1);
    EXPECT_THAT(fired, ElementsAre("clearer"));
    EXPECT_EQ(timers->GetLeftTime(looping), 0);
    EXPECT_EQ(timers->GetLeftTime(passed), 0);
    EXPECT_TRUE(timers->IsRunning(survivor));
    timers->Update(0.5f, 0.5f);
    EXPECT_THAT(fired, ElementsAre("clearer", "survivor"));
}

// The exception passes through Update to the caller, yet the pending work is still done: the
// removed timer is gone and the one added in the callback is in place with its full second. In the
// next update the scaled timers added and after fire first, then the unscaled one.
TEST_F(TimerModuleTest, AThrowingCallbackEndsTheUpdateLeavingTheListsConsistentForTheNextOne) {
    int added = 0;
    const int pending = timers->AddTimer(Note("removed before"), 1);
    timers->RemoveTimer(pending);
    timers->AddTimer(NoteThen("thrower",
                              [&] {
                                  added = timers->AddTimer(Note("added"), 1);
                                  throw std::runtime_error("boom");
                              }),
                     1);
    const int after = timers->AddTimer(Note("after"), 2);
    const int unscaled = timers->AddTimer(Note("unscaled"), 1, false, true);
    EXPECT_THROW(timers->Update(1, 1), std::runtime_error);
    EXPECT_THAT(fired, ElementsAre("thrower"));
    // The walk stopped at the thrower: the timer behind it and the unscaled list did not count.
    EXPECT_EQ(timers->GetLeftTime(after), 2);
    EXPECT_EQ(timers->GetLeftTime(unscaled), 1);
    EXPECT_EQ(timers->GetLeftTime(pending), 0);
    EXPECT_FLOAT_EQ(timers->GetLeftTime(added), 1);
    // The thrower counts as fired, and the next update is a full one.
    timers->Update(2, 1);
    EXPECT_THAT(fired, ElementsAre("thrower", "added", "after", "unscaled"));
}

// The interval is added even when the call throws: -0.75 goes to -0.5, then to -0.25 after the
// throwing second call. The next 0.25 brings it to -0.5, so -0.5, -0.25 and 0 each fire, which
// makes five calls and leaves 0.25.
TEST_F(TimerModuleTest, ALoopingTimerThatThrowsIsRearmedAndTheNextUpdateRunsNormally) {
    int calls = 0;
    const int id = timers->AddTimer(
        [&calls](const TimerArgs&) {
            if (++calls == 2) {
                throw std::runtime_error("in the catch-up");
            }
        },
        0.25f, true);
    EXPECT_THROW(timers->Update(1, 1), std::runtime_error);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(timers->GetLeftTime(id), -0.25f);
    timers->Update(0.25f, 0.25f);
    // What the throw cut short is made up: four firings for the first second, one for the next quarter.
    EXPECT_EQ(calls, 5);
    EXPECT_FLOAT_EQ(timers->GetLeftTime(id), 0.25f);
}

TEST_F(TimerModuleTest, UpdatingFromATimerCallbackIsRefused) {
    bool refused = false;
    timers->AddTimer(
        [&](const TimerArgs&) {
            // The exception is caught inside the callback, so the outer update finishes normally.
            // The flag shows that the callback ran at all; otherwise a timer that did not fire
            // would pass unnoticed.
            EXPECT_THROW(timers->Update(1, 1), Engine::InvalidOperationException);
            refused = true;
        },
        1);
    timers->Update(1, 1);
    EXPECT_TRUE(refused);
}

// Re-arming happens after the callback and adds to whatever is left, so a reset to 0.5 inside the
// call ends at 1.0. A one-shot is dropped after its call whatever the callback did to its time.
TEST_F(TimerModuleTest, ASelfResetInALoopingCallbackAddsAnIntervalAndASelfRestartedOneShotIsStillDropped) {
    int loop = 0;
    loop = timers->AddTimer(NoteThen("loop", [&] { timers->ResetTimer(loop, 0.5f, true, false); }), 0.5f, true);
    int once = 0;
    once = timers->AddTimer(NoteThen("once", [&] { timers->Restart(once); }), 0.5f);
    timers->Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(timers->GetLeftTime(loop), 1.0f);
    EXPECT_FALSE(timers->IsRunning(once));
}

// If the clock change saved the timer, it would sit in the unscaled list with 1 second left and
// fire again in the second update.
TEST_F(TimerModuleTest, AOneShotMovedToTheOtherClockByItsOwnCallbackIsStillDropped) {
    int id = 0;
    id = timers->AddTimer(NoteThen("once", [&] { timers->ResetTimer(id, 1, false, true); }), 1);
    timers->Update(1, 1);
    EXPECT_FALSE(timers->IsRunning(id));
    timers->Update(5, 5);
    EXPECT_THAT(fired, ElementsAre("once"));
}

TEST_F(TimerModuleTest, TheArgumentsReachEveryFiringAsOneSharedArrayThatMayBeNull) {
    std::vector<std::string> seen;
    const auto record = [&seen](const TimerArgs& args) {
        if (!args) {
            seen.push_back("null");
            return;
        }
        std::string text = std::to_string(args->size()) + ":";
        for (const Engine::Boxed& arg : *args) {
            text += arg.ToString() + ";";
        }
        seen.push_back(text);
        // The pointer is const but the array behind it is not, so this write reaches the array the
        // looping timer keeps, and its second firing logs "changed". The empty check keeps the
        // no-argument timer from indexing an empty array.
        if (!args->empty()) {
            (*args)[0] = Engine::Boxed(std::string("changed"));
        }
    };
    timers->AddTimer(record, 1);
    timers->AddTimer(record, 1, false, false, 7, "two", true);
    timers->AddTimer(record, 1, false, false, nullptr);
    // An array passed as a shared pointer is taken as the argument list itself, not boxed as one
    // argument, which is why the log shows 1.5 as its element.
    auto shared = std::make_shared<std::vector<Engine::Boxed>>(std::vector<Engine::Boxed>{1.5f});
    timers->AddTimer(record, 1, true, false, shared);
    timers->Update(1, 1);
    timers->Update(1, 1);
    EXPECT_THAT(seen, ElementsAre("0:", "3:7;two;True;", "null", "1:1.5;", "1:changed;"));
}

// A null callback is legal in both AddTimer and ResetTimer: the timer counts, loops and ends, with
// only the call skipped. The loop makes its four catch-up steps and is back at 0.25.
TEST_F(TimerModuleTest, ANullCallbackFiresWithoutACallAndReArmsOrEndsAsUsual) {
    const int once = timers->AddTimer(nullptr, 1);
    const int loop = timers->AddTimer(nullptr, 0.25f, true);
    timers->Update(1, 1);
    EXPECT_FALSE(timers->IsRunning(once));
    EXPECT_FLOAT_EQ(timers->GetLeftTime(loop), 0.25f);
    timers->ResetTimer(loop, nullptr, 2, false, false);
    timers->Update(2, 2);
    EXPECT_FALSE(timers->IsRunning(loop));
}

// The counter holds the last id given out. Removing timers does not hand their ids back, so the
// third timer gets 3 although the first two are gone.
TEST_F(TimerModuleTest, IdsCountUpAcrossRemovalsAndStartAgainAtOneSkippingThoseInUseAfterTheLargestInt) {
    const int first = timers->AddTimer(nullptr, 5);
    timers->RemoveAllTimer();
    EXPECT_EQ(timers->AddTimer(nullptr, 5), first + 1);
    timers->RemoveAllTimer();
    const int kept = timers->AddTimer(nullptr, 5);
    EXPECT_EQ(kept, 3);
    timers->SetCurTimerIdForTests(std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(timers->AddTimer(nullptr, 5), std::numeric_limits<int>::max());
    // Setting the counter back to 0 makes the next timer take id 1, so that 1 is occupied when the
    // count wraps from the largest int. The wrapped search then skips 1 and gives 2.
    timers->SetCurTimerIdForTests(0);
    timers->AddTimer(nullptr, 5);
    timers->SetCurTimerIdForTests(std::numeric_limits<int>::max());
    const int wrapped = timers->AddTimer(nullptr, 5);
    EXPECT_EQ(wrapped, 2);
    timers->SetCurTimerIdForTests(2);
    EXPECT_EQ(timers->AddTimer(nullptr, 5), 4) << "3 is in use";
}

// Shutdown empties the lists but does not reset the id counter, and the module can still be
// updated and given new timers.
TEST_F(TimerModuleTest, ShutdownDropsEveryTimerAndIdsGoOn) {
    const int id = timers->AddTimer(Note("t"), 1);
    timers->Shutdown();
    EXPECT_FALSE(timers->IsRunning(id));
    timers->Update(5, 5);
    EXPECT_THAT(fired, IsEmpty());
    EXPECT_EQ(timers->AddTimer(nullptr, 1), id + 1);
}

// A gate the ticker's callback waits at, opened from the main thread.
class Gate {
public:
    // The gate stays open once opened, so it does not matter whether the waiter arrives before or
    // after this call.
    void Open() {
        std::lock_guard lock(m_Mutex);
        m_Open = true;
        m_Changed.notify_all();
    }
    // The predicate handles a gate already open and wakeups without a cause. Returns false if the
    // limit passes with the gate still closed, so a tick that does not come fails the test instead
    // of hanging it.
    bool WaitOpen(std::chrono::seconds limit) {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_for(lock, limit, [this] { return m_Open; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Open = false;
};

TEST_F(TimerModuleTest, ASystemTickerCallsBackOnAWorkerThreadThatReachesTheMainThreadThroughTheQueue) {
    Utils::GameTaskUtil::Instance();
    const std::thread::id mainThread = std::this_thread::get_id();
    Gate ticked;
    // Written on the worker and read on the main thread, hence atomic. The vector below needs no
    // lock, because only the queued task appends to it and that runs in the main thread's frame.
    std::atomic<bool> offMainThread{false};
    std::vector<std::thread::id> ranOn;
    const auto ticker = timers->AddSystemTimer([&](Engine::IntervalTimer& self, Engine::IntervalTimer::SignalTime) {
        // Stopping first keeps the repeating ticker to one tick, so exactly one task is queued.
        self.Stop();
        offMainThread = std::this_thread::get_id() != mainThread;
        Utils::GameTaskUtil::RunInMainThread([&ranOn] { ranOn.push_back(std::this_thread::get_id()); });
        // Opened last: once the main thread wakes, the flag is set and the task is already queued,
        // so the frame below is sure to find it.
        ticked.Open();
    });
    EXPECT_TRUE(ticker->Enabled());
    EXPECT_TRUE(ticker->AutoReset());
    EXPECT_EQ(ticker->Interval(), 1000);
    ASSERT_TRUE(ticked.WaitOpen(std::chrono::seconds(10)));
    EXPECT_TRUE(offMainThread);
    // The tick is over but the task has not run: queueing alone executes nothing, and the next
    // frame runs it on the main thread.
    EXPECT_THAT(ranOn, IsEmpty());
    Engine::PlayerLoop::RunFrame(0.125f);
    EXPECT_THAT(ranOn, ElementsAre(mainThread));
}

// Shutdown must block while a ticker callback is still running, since that callback uses locals of
// its caller. The callback signals that it has entered, then waits, so Shutdown is called with a
// call surely in progress.
TEST_F(TimerModuleTest, ShutdownReturnsOnlyOnceARunningTickerCallbackHasFinishedAndStopsTheTickers) {
    Gate entered;
    Gate release;
    std::atomic<bool> finished{false};
    std::atomic<int> calls{0};
    const auto ticker = timers->AddSystemTimer([&](Engine::IntervalTimer&, Engine::IntervalTimer::SignalTime) {
        ++calls;
        entered.Open();
        release.WaitOpen(std::chrono::seconds(10));
        finished = true;
    });
    ASSERT_TRUE(entered.WaitOpen(std::chrono::seconds(10)));
    // A second thread has to open the gate, because the main thread is blocked inside Shutdown.
    // The short sleep gives Shutdown time to begin waiting before the callback may finish.
    std::thread opener([&release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release.Open();
    });
    timers->Shutdown();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ticker->Enabled());
    // Joined before the gates go out of scope, as the thread refers to one of them; destroying a
    // std::thread that is still joinable would end the program.
    opener.join();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Corvane
