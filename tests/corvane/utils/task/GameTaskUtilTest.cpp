/*
 * Checks the task scheduler's timing, ordering and main-thread queue by running frames by hand and
 * comparing logs and run times. In each step new tasks join the list first, then posted actions
 * are drained, and then due tasks run from newest to oldest. Many expectations below follow from
 * that order. The first fixture has a scheduler ready before each test, while the second leaves
 * its creation to the test so that creation and destruction can be observed.
 */
#include "corvane/utils/task/GameTaskUtil.h"

#include "engine/base/Console.h"
#include "engine/base/StandardOutput.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjRef.h"
#include "engine/scene/SceneManager.h"
#include "support/LifecycleRecorder.h"
#include "support/StaticsFixture.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Utils {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Log = std::vector<std::string>;
using Times = std::vector<float>;

// An eighth of a second is a power of two, so adding frames and converting to milliseconds stays
// exact in a float and run times can be compared for equality. On a fresh clock, frame n reads n *
// 125 ms.
constexpr float kFrame = 0.125f;

float NowMs() {
    return Engine::Time::time() * 1000;
}

void RunFrames(int count, float delta = kFrame) {
    for (int i = 0; i < count; ++i) {
        Engine::PlayerLoop::RunFrame(delta);
    }
}

class GameTaskUtilTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        scheduler = GameTaskUtil::Instance();
    }

    // A callback that writes its name to the log.
    Engine::Action<> Note(std::string name) {
        return [this, name] {
            log.push_back(name);
        };
    }
    // A callback that writes the time of each run, in milliseconds of game time.
    Engine::Action<> Clock(Times* times) {
        // Only the pointer is captured, so the vector must outlive every run of the task.
        return [times] {
            times->push_back(NowMs());
        };
    }

    // Fetched after the base SetUp. A test that resets the statics again must fetch it anew before
    // using it.
    GameTaskUtil* scheduler = nullptr;
    Log log;
};

TEST_F(GameTaskUtilTest, TheSchedulerIsOnePersistentObjectNamedAfterItsType) {
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->GetGameObject()->Name(), "GameTaskUtil");
    EXPECT_EQ(scheduler->GetGameObject()->GetScene(), Engine::SceneManager::GetPersistentScene());
    Engine::SceneManager::LoadScene("next");
    EXPECT_EQ(GameTaskUtil::Instance(), scheduler);
}

TEST_F(GameTaskUtilTest, ATaskRunsEveryDelayInItsUnitUntilItsCountIsUsedUp) {
    struct Case {
        const char* name;
        float delay;
        int count;
        PeTimeEnum unit;
        Times runs;
    };
    // A delay that falls between two steps is served by the later one. 1/1024 of an hour is
    // 3600000 / 1024 = 3515.625 ms, which the step at 3500 has not reached, so the run comes at
    // 3625. The fractions are small so that each case fits into the 4000 ms run below.
    const Case cases[] = {
        {"for ever", 1000, -1, PeTimeEnum::MILLISECOND, {1000, 2000, 3000, 4000}},
        {"count 0 runs once", 250, 0, PeTimeEnum::MILLISECOND, {250}},
        {"count 1 runs once", 250, 1, PeTimeEnum::MILLISECOND, {250}},
        {"count 3", 250, 3, PeTimeEnum::MILLISECOND, {250, 500, 750}},
        {"seconds", 0.5f, 2, PeTimeEnum::SECOND, {500, 1000}},
        {"minutes: 3750 ms", 0.0625f, 1, PeTimeEnum::MINUTE, {3750}},
        {"hours: 3515.625 ms, run in the first step after", 1.0f / 1024, 1, PeTimeEnum::HOUR, {3625}},
        {"days: 2636.71875 ms, run in the first step after", 1.0f / 32768, 1, PeTimeEnum::DAY, {2750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case expects its times counted from zero, so the clock and the task list must
        // start afresh.
        Testing::ResetAllStatics();
        Engine::StandardOutputCapture output;
        Times runs;
        const int id = GameTaskUtil::AddTask(Clock(&runs), c.delay, c.count, c.unit);
        RunFrames(32);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(GameTaskUtil::DeleteTask(id), c.count < 0) << "a finished task is no longer listed";
        EXPECT_THAT(output.Lines(), IsEmpty());
    }
}

TEST_F(GameTaskUtilTest, AnUnknownTimeUnitIsReportedOnStandardOutputAndTheDelayCountsAsMilliseconds) {
    Engine::ConsoleCapture console;
    Engine::StandardOutputCapture output;
    Times runs;
    // The message is written during the call itself, before any frame runs, and it bypasses the
    // engine console.
    GameTaskUtil::AddTask(Clock(&runs), 250, 1, static_cast<PeTimeEnum>(7));
    EXPECT_THAT(output.Lines(), ElementsAre("Add Task TimeUnit Type Error..."));
    RunFrames(4);
    EXPECT_EQ(runs, (Times{250}));
    EXPECT_THAT(console.Lines(), IsEmpty());
}

TEST_F(GameTaskUtilTest, TheDefaultsRunEverySecondUntilTheTaskIsDeleted) {
    Times runs;
    const int id = GameTaskUtil::AddTask(Clock(&runs));
    RunFrames(24);
    EXPECT_TRUE(GameTaskUtil::DeleteTask(id));
    // Another 2000 ms would be enough for two more runs at the default delay, so their absence
    // shows that the deletion held.
    RunFrames(16);
    EXPECT_EQ(runs, (Times{1000, 2000, 3000}));
}

TEST_F(GameTaskUtilTest, ATaskJoinsAtTheNextStepSoOneAddedDuringAStepRunsInALaterOne) {
    std::vector<int> aFrames;
    std::vector<int> bFrames;
    GameTaskUtil::AddTask(
        [&] {
            aFrames.push_back(Engine::Time::frameCount());
            if (aFrames.size() == 1) {
                // With a delay of 0 the new task is due at once, so only the joining rule keeps it
                // out of frame 1.
                GameTaskUtil::AddTask([&] { bFrames.push_back(Engine::Time::frameCount()); }, 0, -1);
            }
        },
        0, -1);
    RunFrames(3);
    EXPECT_THAT(aFrames, ElementsAre(1, 2, 3));
    EXPECT_THAT(bFrames, ElementsAre(2, 3));
}

TEST_F(GameTaskUtilTest, ATaskBehindTheClockRunsOncePerStepUntilItsDueTimeIsAheadAgain) {
    Times runs;
    // The next due time is counted from the last due time, not from the run. After the long frame
    // the clock reads 2125 while the task was due at 500, so the steps from 2125 to 2625 serve the
    // due times 500, 1000, 1500, 2000 and 2500, one each. The next is 3000, and the task is on
    // time again.
    GameTaskUtil::AddTask(Clock(&runs), 500);
    RunFrames(1);
    RunFrames(1, 2.0f);
    RunFrames(8);
    EXPECT_EQ(runs, (Times{2125, 2250, 2375, 2500, 2625, 3000}));
}

TEST_F(GameTaskUtilTest, NoTaskComesDueWhileTheTimeScaleIsZeroButPostedActionsRun) {
    Engine::Time::SetTimeScale(0);
    // Game time stands still at scale zero, so the 125 ms never pass, yet the steps go on and
    // drain the queue.
    GameTaskUtil::AddTask(Note("task"), 125, -1);
    for (int i = 0; i < 3; ++i) {
        GameTaskUtil::RunInMainThread(Note("action"));
        RunFrames(1);
    }
    EXPECT_THAT(log, ElementsAre("action", "action", "action"));
}

TEST_F(GameTaskUtilTest, TasksDueInTheSameStepRunNewestFirst) {
    GameTaskUtil::AddTask(Note("older"), 250, 1);
    GameTaskUtil::AddTask(Note("newer"), 250, 1);
    RunFrames(2);
    EXPECT_THAT(log, ElementsAre("newer", "older"));
}

TEST_F(GameTaskUtilTest, ATaskDeletedInItsOwnCallbackNeverRunsAgainAndLeavesAtTheNextStep) {
    int id = 0;
    std::vector<bool> answers;
    id = GameTaskUtil::AddTask(
        [&] {
            log.push_back("run");
            // Deletion answers true for as long as the task is listed. That holds here and after
            // frame 1, and the step of frame 2 takes the task off the list, so the third answer is
            // false.
            answers.push_back(GameTaskUtil::DeleteTask(id));
        },
        0, -1);
    RunFrames(1);
    answers.push_back(GameTaskUtil::DeleteTask(id));
    RunFrames(1);
    answers.push_back(GameTaskUtil::DeleteTask(id));
    RunFrames(3);
    EXPECT_THAT(log, ElementsAre("run"));
    EXPECT_THAT(answers, ElementsAre(true, true, false));
    EXPECT_FALSE(GameTaskUtil::DeleteTask(-1));
    EXPECT_FALSE(GameTaskUtil::DeleteTask(0));
}

TEST_F(GameTaskUtilTest, IdsStartAtOneAndAfterTheLastOneStartAgainSkippingThoseInUse) {
    EXPECT_EQ(GameTaskUtil::AddTask(nullptr), 1);
    // The next id is max - 1, the highest one given out. The count then starts again at 1, which
    // the first task still holds, so 2 follows.
    scheduler->SetTidForTests(std::numeric_limits<int>::max() - 2);
    EXPECT_EQ(GameTaskUtil::AddTask(nullptr), std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(GameTaskUtil::AddTask(nullptr), 2);
    EXPECT_EQ(GameTaskUtil::AddTask(nullptr), 3);
}

TEST_F(GameTaskUtilTest, ADeletedTasksIdIsFreedAtTheNextStepAndAFinishedOnesAtOnce) {
    const int deleted = GameTaskUtil::AddTask(nullptr, 0, -1);
    const int finished = GameTaskUtil::AddTask(nullptr, 0, 1);
    GameTaskUtil::DeleteTask(deleted);
    RunFrames(1);
    // With the counter back at 0 the search begins at id 1, so getting 1 and 2 again proves that
    // both are free. Only one step has run, which was enough for the finished task to give up its
    // id.
    scheduler->SetTidForTests(0);
    EXPECT_EQ(GameTaskUtil::AddTask(nullptr), deleted);
    EXPECT_EQ(GameTaskUtil::AddTask(nullptr), finished);
}

TEST_F(GameTaskUtilTest, ReplaceTaskPutsTheNewTaskInTheOldOnesPlace) {
    struct Case {
        const char* name;
        // Adds "old" (and "other"), then replaces; answers the replace's result.
        std::function<bool()> act;
        bool replaced;
        Log runs;
    };
    // Reads the scheduler field when called, so it works with the one fetched again for each case.
    const auto replace = [this](int id) {
        return scheduler->ReplaceTask(id, Note("new"), 250);
    };
    const Case cases[] = {
        {"a task added in the same frame", [&] { return replace(GameTaskUtil::AddTask(Note("old"), 250, 1)); }, true,
         Log{"new"}},
        {"a listed task keeps its place among tasks due together",
         [&] {
             // At 250 ms both tasks are set to come due at 500. The replacement keeps the older
             // place and so runs after "other". Had it been added as a new task, it would run
             // first.
             const int id = GameTaskUtil::AddTask(Note("old"), 1000, 1);
             RunFrames(2);
             GameTaskUtil::AddTask(Note("other"), 250, 1);
             return replace(id);
         },
         true, Log{"other", "new"}},
        {"a deleted task is brought back",
         [&] {
             const int id = GameTaskUtil::AddTask(Note("old"), 250, -1);
             GameTaskUtil::DeleteTask(id);
             return replace(id);
         },
         true, Log{"new"}},
        {"an id no task bears", [&] { return replace(99); }, false, Log{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ResetAllStatics();
        scheduler = GameTaskUtil::Instance();
        log.clear();
        EXPECT_EQ(c.act(), c.replaced);
        RunFrames(16);
        EXPECT_EQ(log, c.runs) << "the new task runs once, by its default count";
    }
}

TEST_F(GameTaskUtilTest, AReplacementMadeByTheRunningTaskSurvivesTheRunThatUsedUpTheOldCount) {
    int id = 0;
    id = GameTaskUtil::AddTask(
        [&] {
            log.push_back("old");
            // The old task is on its last run here. Using up its count must not remove the
            // replacement, which comes due 250 ms later, in frame 3.
            scheduler->ReplaceTask(id, Note("new"), 250);
        },
        0, 1);
    RunFrames(4);
    EXPECT_THAT(log, ElementsAre("old", "new"));
    EXPECT_FALSE(GameTaskUtil::DeleteTask(id));
}

TEST_F(GameTaskUtilTest, ATaskFinishedEarlierInTheSameStepIsNoLongerThereForALaterCallback) {
    std::vector<bool> answers;
    int newer = 0;
    GameTaskUtil::AddTask(
        [&] {
            // The id is captured by reference because it is assigned only after this task has been
            // added.
            answers.push_back(GameTaskUtil::DeleteTask(newer));
            answers.push_back(scheduler->ReplaceTask(newer, Note("revived"), 0));
        },
        0, 1);
    // Runs first, newest first, and finishes.
    newer = GameTaskUtil::AddTask(Note("newer"), 0, 1);
    RunFrames(3);
    EXPECT_THAT(log, ElementsAre("newer"));
    EXPECT_THAT(answers, ElementsAre(false, false));
}

TEST_F(GameTaskUtilTest, MemberFunctionsAreScheduledAndPostedInOneCall) {
    struct Hud {
        void OnTick() { log->push_back("tick"); }
        void OnOther() { log->push_back("other"); }
        Log* log;
    } hud{&log};
    const int id = GameTaskUtil::AddTask(&hud, &Hud::OnTick, 0, 1);
    scheduler->AddTimeTask(&hud, &Hud::OnTick, 0, 1);
    // The replaced task keeps its older place. The posted action therefore logs the first tick,
    // the task from AddTimeTask logs the second, and "other" comes last.
    scheduler->ReplaceTask(id, &hud, &Hud::OnOther, 0);
    GameTaskUtil::RunInMainThread(&hud, &Hud::OnTick);
    RunFrames(2);
    EXPECT_THAT(log, ElementsAre("tick", "tick", "other"));
}

TEST_F(GameTaskUtilTest, QueuedActionsRunFirstInFirstOutWithNestedPostsInTheSameDrainAndNullsSkipped) {
    GameTaskUtil::RunInMainThread([&] {
        log.push_back("a");
        // The nested action goes to the end of the queue, behind "b", and the drain goes on until
        // the queue is empty, so one frame runs all three.
        GameTaskUtil::RunInMainThread(Note("nested"));
    });
    GameTaskUtil::RunInMainThread(nullptr);
    GameTaskUtil::RunInMainThread(Note("b"));
    EXPECT_THAT(log, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("a", "b", "nested"));
}

TEST_F(GameTaskUtilTest, ActionsRunAfterNewTasksJoinAndBeforeDueTasks) {
    GameTaskUtil::AddTask(Note("task"), 0, 1);
    GameTaskUtil::RunInMainThread([&] {
        log.push_back("action");
        EXPECT_TRUE(GameTaskUtil::DeleteTask(1)) << "already joined";
        // Replacing brings the task just deleted back, and with a delay of 0 it is due when the
        // same step reaches its tasks.
        scheduler->ReplaceTask(1, Note("replaced"), 0);
    });
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("action", "replaced"));
}

TEST_F(GameTaskUtilTest, AThrowingActionEndsTheStepAndWhatItDidNotReachWaitsForTheNext) {
    Engine::ConsoleCapture console;
    GameTaskUtil::AddTask(Note("task"), 0, 1);
    // The action has left the queue by the time it throws, so the next step goes on with "queued"
    // and does not throw again.
    GameTaskUtil::RunInMainThread([] { throw std::runtime_error("action failed"); });
    GameTaskUtil::RunInMainThread(Note("queued"));
    RunFrames(1);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(console.Texts(Engine::LogType::Error), ElementsAre(::testing::HasSubstr("action failed")));
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("queued", "task"));
}

TEST_F(GameTaskUtilTest, AThrowingTaskKeepsItsCountAndRunsAgainNextStepWhileOlderTasksWait) {
    Engine::ConsoleCapture console;
    int calls = 0;
    GameTaskUtil::AddTask(Note("older"), 0, 1);
    // Newest first, this task runs before "older" at 125 ms and throws, which ends the step. Frame
    // 2 runs it again with its count still at 2, then reaches "older". One more run uses up the
    // count, which makes three calls in all.
    GameTaskUtil::AddTask(
        [&] {
            log.push_back("thrower");
            if (++calls == 1) {
                throw std::runtime_error("task failed");
            }
        },
        125, 2);
    RunFrames(1);
    EXPECT_THAT(log, ElementsAre("thrower"));
    EXPECT_EQ(console.Texts(Engine::LogType::Error).size(), 1u);
    RunFrames(4);
    EXPECT_THAT(log, ElementsAre("thrower", "thrower", "older", "thrower"));
}

TEST_F(GameTaskUtilTest, ActionsPostedFromSeveralThreadsAtOnceAllRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 1000;
    const std::thread::id mainThread = std::this_thread::get_id();
    // These counters need no lock, because the actions that change them are expected to run on the
    // main thread only.
    std::vector<int> next(kThreads, 0);
    int wrong = 0;
    int ran = 0;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                GameTaskUtil::RunInMainThread([&, t, i] {
                    wrong += next[t] == i && std::this_thread::get_id() == mainThread ? 0 : 1;
                    next[t] = i + 1;
                    ++ran;
                });
            }
        });
    }
    // Frames run while the producers are still posting, so posting and draining overlap. The frame
    // limit turns a lost action into a failed check instead of an endless loop.
    for (int frame = 0; ran < kThreads * kPerThread && frame < 100000; ++frame) {
        RunFrames(1);
        std::this_thread::yield();
    }
    for (std::thread& producer : producers) {
        producer.join();
    }
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_EQ(wrong, 0);
}

// Does not ask for the scheduler in its set-up, so each test decides when it comes into being.
class GameTaskUtilCreationTest : public Testing::StaticsFixture {};

TEST_F(GameTaskUtilCreationTest, APostOnTheMainThreadCreatesTheSchedulerAndOneFromAnotherThreadWaitsForIt) {
    bool ran = false;
    // Joining at once makes sure the action is queued before the checks. It stays in the queue,
    // since a post from another thread does not create the scheduler.
    std::thread([&ran] { GameTaskUtil::RunInMainThread([&ran] { ran = true; }); }).join();
    EXPECT_EQ(Engine::GameObject::Find("GameTaskUtil"), nullptr);
    RunFrames(1);
    EXPECT_FALSE(ran);
    // Even a null action creates the scheduler when posted from the main thread, and the next step
    // then runs the action that was waiting.
    GameTaskUtil::RunInMainThread(nullptr);
    EXPECT_NE(Engine::GameObject::Find("GameTaskUtil"), nullptr);
    RunFrames(1);
    EXPECT_TRUE(ran);
}

TEST_F(GameTaskUtilCreationTest, ActionsStillQueuedWhenTheSchedulerIsDestroyedAreDropped) {
    bool ran = false;
    GameTaskUtil::RunInMainThread([&ran] { ran = true; });
    // The post above created this scheduler. Destroying it before any frame empties the queue, so
    // the new one made next finds nothing to run.
    Engine::Object::DestroyImmediate(GameTaskUtil::Instance()->GetGameObject());
    GameTaskUtil::Instance();
    RunFrames(2);
    EXPECT_FALSE(ran);
}

TEST_F(GameTaskUtilCreationTest, ASecondSchedulerDestroysItselfAndLeavesTheQueueAlone) {
    GameTaskUtil* first = GameTaskUtil::Instance();
    const Engine::ObjRef<Engine::GameObject> second = Engine::GameObject::Create("second");
    second->AddComponent<GameTaskUtil>();
    Log log;
    // Posted after the scheduler's step, so still queued when the second one goes at the end of the frame.
    Testing::AddRecorder("late")->react = [&log](std::string_view hook) {
        if (hook == "LateUpdate" && Engine::Time::frameCount() == 1) {
            GameTaskUtil::RunInMainThread([&log] { log.push_back("kept"); });
        }
    };
    RunFrames(1);
    // The second object is gone by the end of frame 1, while the action posted in that frame's
    // LateUpdate is still queued. Frame 2 runs it, so the queue is emptied only when the real
    // instance goes.
    EXPECT_FALSE(second);
    RunFrames(1);
    EXPECT_EQ(GameTaskUtil::Instance(), first);
    EXPECT_THAT(log, ElementsAre("kept"));
}

} // namespace
} // namespace Corvane::Utils
