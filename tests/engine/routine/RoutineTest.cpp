/*
 * Checks when coroutines run, wait, nest, stop, fail and free their frames. The small routines
 * below log each step with the current frame number, and the tests drive PlayerLoop by hand and
 * compare the whole log, so both order and frame are fixed. A routine runs to its first yield
 * inside StartCoroutine, and later steps come from the frames. Entries marked @0 were logged
 * before the first frame ran.
 */
#include "engine/routine/Routine.h"

#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/ObjRef.h"
#include "support/LifecycleRecorder.h"
#include "support/StaticsFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Coroutine;
using Engine::PlayerLoop;
using Engine::Routine;
using Engine::Time;
using Engine::WaitForEndOfFrame;
using Engine::WaitForSeconds;
using Testing::AddRecorder;
using ::testing::ElementsAre;
using Testing::LifecycleRecorder;

std::vector<std::string>& Log() {
    return LifecycleRecorder::Log();
}

// Appends the text with the frame it ran in, as in "t1@2" for t1 in frame 2.
void Mark(const std::string& text) {
    Log().push_back(text + "@" + std::to_string(Time::frameCount()));
}

// Yields count times and so needs count + 1 steps: Ticks("t", 2) logs t0, t1 and t-end. The name
// is taken by value because the coroutine frame keeps its own copy; a reference to the caller's
// temporary would dangle after the first yield.
Routine Ticks(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        Mark(name + std::to_string(i));
        co_yield nullptr;
    }
    Mark(name + "-end");
}

Routine Waits(std::string name, float seconds) {
    Mark(name + "-begin");
    co_yield WaitForSeconds{seconds};
    Mark(name + "-end");
}

// Two waits in a row, to show that the second one lasts until the end of the following frame and
// not of the same one.
Routine EndsOfFrames(std::string name) {
    Mark(name + "-a");
    co_yield WaitForEndOfFrame{};
    Mark(name + "-b");
    co_yield WaitForEndOfFrame{};
    Mark(name + "-c");
}

Routine Inner() {
    Mark("inner-a");
    co_yield nullptr;
    Mark("inner-b");
}

Routine Outer() {
    Mark("outer-a");
    co_yield Inner();
    Mark("outer-b");
    // An empty routine has nothing to run, and yielding it waits one frame, as yielding null does.
    co_yield Routine();
    Mark("outer-c");
}

// Fails on its second step, so the exception arises inside a frame and not inside StartCoroutine.
Routine Throws() {
    Mark("throws-a");
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

// Counts its live frames, to show when a routine's frame is freed.
struct FrameGuard {
    // Not owned: the counter has to outlive each coroutine frame that holds a guard.
    int* alive;
    explicit FrameGuard(int* counter) : alive(counter) { ++*alive; }
    ~FrameGuard() { --*alive; }
    // A copy would lower the counter a second time without having raised it.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

Routine Forever(int* alive) {
    // Lives in the coroutine frame. The loop never ends, so the counter can only fall when the
    // frame itself is destroyed.
    FrameGuard guard(alive);
    while (true) {
        Mark("forever");
        co_yield nullptr;
    }
}

class Host : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Host)
public:
    // Starting a routine by name finds only what is registered here, under the given text and not
    // the method's own name.
    Host() {
        RegisterRoutine("Count", &Host::Count);
        RegisterRoutine("Plain", &Host::Plain);
    }
    using MonoBehaviour::RegisterRoutine;

private:
    // Not a coroutine itself: it unpacks the argument, which must be an int, and hands back the
    // routine from Ticks.
    Routine Count(Engine::Boxed limit) { return Ticks("count", limit.Get<int>()); }
    Routine Plain() { return Ticks("plain", 1); }
};
ENGINE_DEFINE_TYPE(Host, Engine::Type::Class<Host>("Testing", "Host").Base<Engine::MonoBehaviour>())

class RoutineTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Log().clear();
        // No fixed steps in the logs.
        Time::SetFixedDeltaTime(1000);
        host = Engine::GameObject::Create("host")->AddComponent<Host>();
    }
    // A step of 0.125 is exact in binary, so two frames add up to exactly 0.25 and timed waits
    // have no rounding to allow for.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            PlayerLoop::RunFrame(0.125F);
        }
    }
    // Not owned by the fixture; the component belongs to its game object.
    Host* host = nullptr;
};

TEST_F(RoutineTest, RunsToTheFirstYieldAtOnceThenOncePerFrameAfterUpdate) {
    auto* recorder = AddRecorder("R");
    recorder->react = [&](std::string_view hook) {
        if (hook == "Start") {
            // Started within frame 1, before that frame's Update, yet t1 only comes in frame 2:
            // the step that starts a routine uses up its turn for that frame.
            recorder->StartCoroutine(Ticks("t", 2));
            Log().push_back("started");
        }
    };
    Frames(3);
    EXPECT_THAT(Log(), ElementsAre("R.Awake", "R.OnEnable", "R.Start", "t0@1", "started", "R.Update", "R.LateUpdate",
                                   "R.Update", "t1@2", "R.LateUpdate", "R.Update", "t-end@3", "R.LateUpdate"));
}

TEST_F(RoutineTest, TimedWaitsFollowScaledTime) {
    struct Case {
        const char* what;
        float timeScale;
        float seconds;
        int resumedAtFrame; // 0: not within eight frames
    };
    const Case cases[] = {
        {"two frames of 0.125", 1, 0.25F, 2},
        {"half speed takes twice as long", 0.5F, 0.25F, 4},
        {"time standing still never resumes", 0, 0.25F, 0},
        {"a zero wait still waits for the next frame", 1, 0, 1},
    };
    for (const Case& c : cases) {
        // Each case needs the frame count back at 0, because its expected log begins with
        // "w-begin@0". The owner is created after the reset for the same reason.
        Testing::ResetAllStatics();
        Log().clear();
        // At a scale of 0.5 a frame adds 0.0625 seconds, so a wait of 0.25 takes four frames. At 0
        // no time passes and eight frames are not enough.
        Time::SetTimeScale(c.timeScale);
        auto* owner = Engine::GameObject::Create("owner")->AddComponent<Host>();
        owner->StartCoroutine(Waits("w", c.seconds));
        Frames(8);
        const std::vector<std::string> expected =
            c.resumedAtFrame == 0 ? std::vector<std::string>{"w-begin@0"}
                                  : std::vector<std::string>{"w-begin@0", "w-end@" + std::to_string(c.resumedAtFrame)};
        EXPECT_EQ(Log(), expected) << c.what;
    }
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterTheLateUpdate) {
    auto* recorder = AddRecorder("R");
    PlayerLoop::RunFrame(0.125F);
    recorder->react = [&](std::string_view hook) {
        // Starts the routine in the middle of frame 2, so its first wait can still end in that
        // same frame.
        if (hook == "Update" && Time::frameCount() == 2) {
            recorder->StartCoroutine(EndsOfFrames("e"));
        }
    };
    Log().clear();
    Frames(2);
    EXPECT_THAT(Log(), ElementsAre("R.Update", "e-a@2", "R.LateUpdate", "e-b@2", "R.Update", "R.LateUpdate", "e-c@3"));

    Log().clear();
    // Started between frames, while the count is still 3, so the wait ends after the LateUpdate of
    // frame 4.
    host->StartCoroutine(EndsOfFrames("between"));
    recorder->react = nullptr;
    PlayerLoop::RunFrame(0.125F);
    EXPECT_THAT(Log(), ElementsAre("between-a@3", "R.Update", "R.LateUpdate", "between-b@4"));
}

TEST_F(RoutineTest, NestedRoutinesRunAtOnceAndResumeTheirParentWhenTheyEnd) {
    host->StartCoroutine(Outer());
    Frames(3);
    // When Inner ends in frame 1 its parent goes on in that frame, without losing another one. The
    // empty routine then moves outer-c to frame 2.
    EXPECT_THAT(Log(), ElementsAre("outer-a@0", "inner-a@0", "inner-b@1", "outer-b@1", "outer-c@2"));
}

TEST_F(RoutineTest, NamedRoutinesStartWithTheirArgumentAndStopByName) {
    Engine::ConsoleCapture console;
    Coroutine counting = host->StartCoroutine("Count", 3);
    ASSERT_NE(counting, nullptr);
    EXPECT_EQ(counting.MethodName(), "Count");
    host->StartCoroutine("Plain");
    host->StartCoroutine(Ticks("anonymous", 5));
    PlayerLoop::RunFrame(0.125F);
    // Count had two ticks behind it, so count2 never appears, while the routines with other names
    // are unaffected.
    host->StopCoroutine("Count");
    host->StopCoroutine("");
    Frames(2);
    EXPECT_FALSE(counting.IsRunning());
    EXPECT_THAT(Log(), ElementsAre("count0@0", "plain0@0", "anonymous0@0", "count1@1", "plain-end@1", "anonymous1@1",
                                   "anonymous2@2", "anonymous3@3"));

    // An unknown name gives a null handle and a logged error, not an exception.
    EXPECT_EQ(host->StartCoroutine("Missing"), nullptr);
    EXPECT_THAT(console.Texts(Engine::LogType::Error),
                ElementsAre("Coroutine 'Missing' couldn't be started: Testing.Host has no routine of that name."));
}

TEST_F(RoutineTest, StopsByHandleByRoutineAndAll) {
    Coroutine byHandle = host->StartCoroutine(Ticks("h", 9));
    // Keeping the routine object lets the test stop it by that object and start it again later.
    Routine kept = Ticks("r", 9);
    host->StartCoroutine(kept);
    host->StartCoroutine(Ticks("all", 9));
    host->StopCoroutine(byHandle);
    host->StopCoroutine(kept);
    PlayerLoop::RunFrame(0.125F);
    host->StopAllCoroutines();
    PlayerLoop::RunFrame(0.125F);
    EXPECT_THAT(Log(), ElementsAre("h0@0", "r0@0", "all0@0", "all1@1"));
    EXPECT_FALSE(byHandle.IsRunning());
    EXPECT_NO_THROW(host->StopCoroutine(byHandle)) << "a stopped handle stays harmless";
    EXPECT_NO_THROW(host->StopCoroutine(Coroutine()));

    Log().clear();
    // Its position survived the stop: r0 was logged before, so it continues with r1. The frame is
    // 2 because two frames have run.
    host->StartCoroutine(kept);
    EXPECT_THAT(Log(), ElementsAre("r1@2")) << "a stopped routine object goes on where it stopped";
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    host->RegisterRoutine("Self", [](Engine::Boxed) { return Ticks("self", 3); });
    auto* recorder = AddRecorder("R");
    Coroutine running = host->StartCoroutine("Self");
    recorder->react = [&](std::string_view hook) {
        if (hook == "Update") {
            // Update comes before the routines' step, so the stop in frame 1 leaves self0 as the
            // only entry. Frame 2 stops the same handle again, which must do no harm.
            host->StopCoroutine(running);
        }
    };
    Frames(2);
    EXPECT_EQ(
        std::count_if(Log().begin(), Log().end(), [](const std::string& line) { return line.starts_with("self"); }), 1);
}

TEST_F(RoutineTest, RoutinesDieWithTheirComponentAndWhenTheObjectIsDeactivated) {
    int alive = 0;
    host->StartCoroutine(Forever(&alive));
    EXPECT_EQ(alive, 1);
    host->SetEnabled(false);
    PlayerLoop::RunFrame(0.125F);
    EXPECT_EQ(alive, 1) << "a disabled component keeps its routines";
    host->GetGameObject()->SetActive(false);
    // Read before another frame runs, so deactivation has to free the coroutine frame at once.
    EXPECT_EQ(alive, 0) << "deactivation stops them and frees their frames";
    EXPECT_EQ(host->StartCoroutine(Forever(&alive)), nullptr) << "an inactive object runs none";
    host->GetGameObject()->SetActive(true);

    host->StartCoroutine(Forever(&alive));
    Engine::Object::Destroy(host->GetGameObject());
    // The counter is checked only after a frame has run, which gives the requested destruction its
    // chance to take place.
    PlayerLoop::RunFrame(0.125F);
    EXPECT_EQ(alive, 0);
    const auto before = Log().size();
    Frames(2);
    EXPECT_EQ(Log().size(), before);
}

TEST_F(RoutineTest, AnEndedRoutineLeavesNothingBehindAndItsHandleNamesNoOther) {
    Engine::ConsoleCapture console;
    // Taken before the routines start, so that the later comparison shows whether ended ones give
    // their records back.
    const std::size_t before = Engine::RoutineScheduler::RecordCount();
    // A long-lived host: many routines that end, by themselves or stopped, one that fails.
    for (int i = 0; i < 200; ++i) {
        host->StartCoroutine(Ticks("t", 1));
        // Stopped straight after its first step, so this record is released without the routine
        // reaching its end.
        host->StopCoroutine(host->StartCoroutine(Ticks("s", 5)));
        host->StartCoroutine(Throws());
    }
    Frames(3);
    EXPECT_EQ(Engine::RoutineScheduler::RecordCount(), before);

    const Coroutine ended = host->StartCoroutine(Ticks("old", 1));
    Frames(2);
    ASSERT_FALSE(ended.IsRunning());
    // The new routine takes the freed record's place; the old handle still does not name it.
    const Coroutine newer = host->StartCoroutine(Ticks("new", 3));
    EXPECT_NE(ended, newer);
    EXPECT_FALSE(ended.IsRunning());
    EXPECT_EQ(ended.MethodName(), "");
    host->StopCoroutine(ended);
    EXPECT_TRUE(newer.IsRunning()) << "an old handle stops nothing";
    Log().clear();
    Frames(1);
    // new0 was logged by the start, before the log was cleared, so one more frame adds only new1.
    EXPECT_THAT(Log(), ElementsAre(::testing::StartsWith("new1@")));
}

TEST_F(RoutineTest, AFailingRoutineEndsAloneAndIsReported) {
    Engine::ConsoleCapture console;
    Coroutine failing = host->StartCoroutine(Throws());
    host->StartCoroutine(Ticks("other", 2));
    EXPECT_NO_THROW(Frames(3));
    EXPECT_FALSE(failing.IsRunning());
    // The exception comes in frame 1, and the other routine still gets its steps in that frame and
    // the next.
    EXPECT_THAT(Log(), ElementsAre("throws-a@0", "other0@0", "other1@1", "other-end@2"));
    EXPECT_THAT(console.Texts(Engine::LogType::Error), ElementsAre("routine failed"));
}

TEST_F(RoutineTest, MisuseIsRefused) {
    EXPECT_THROW(host->StartCoroutine(Routine()), Engine::ArgumentNullException);
    Routine once = Ticks("once", 3);
    host->StartCoroutine(once);
    // A running routine cannot be started twice, neither on its own component nor, as below, on
    // another.
    EXPECT_THROW(host->StartCoroutine(once), Engine::InvalidOperationException);
    auto* other = Engine::GameObject::Create("other")->AddComponent<Host>();
    EXPECT_THROW(other->StartCoroutine(once), Engine::InvalidOperationException);
}

} // namespace
