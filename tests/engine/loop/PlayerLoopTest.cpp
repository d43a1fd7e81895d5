/*
 * Settles what PlayerLoop::RunFrame does and in which order: starts, early-update steps, fixed
 * steps, updates, late updates and the deferred destruction at the end. Recorder components append
 * their name and hook to a shared static log, and a react callback lets a test create, destroy or
 * throw in the middle of a pass. Frames are run with chosen durations, and the log then shows what
 * ran and when. Time settings and early-update steps are static, so they must be put back between
 * tests.
 */
#include "engine/loop/PlayerLoop.h"

#include "engine/async/LoopPoints.h"
#include "engine/base/Console.h"
#include "engine/loop/Time.h"
#include "engine/scene/ObjRef.h"
#include "engine/scene/SceneManager.h"
#include "support/LifecycleRecorder.h"
#include "support/StaticsFixture.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::PlayerLoop;
using Engine::PlayerLoopTiming;
using Engine::Time;
using Testing::AddRecorder;
using ::testing::ElementsAre;
using Testing::LifecycleRecorder;

class PlayerLoopTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Log().clear();
    }
    void TearDown() override {
        // A null function takes the step out, so a callback set by one test does not run in the
        // next.
        PlayerLoop::SetEarlyUpdateStep(Engine::EarlyUpdateStep::Assets, nullptr);
        PlayerLoop::SetEarlyUpdateStep(Engine::EarlyUpdateStep::Web, nullptr);
        StaticsFixture::TearDown();
    }

    static std::vector<std::string>& Log() { return LifecycleRecorder::Log(); }

    // Every frame, the plug-in steps and the async points leave a mark too.
    static void MarkStepsAndPoints() {
        // An installed step stays in place and runs again in later frames, unlike the posted
        // callbacks below.
        PlayerLoop::SetEarlyUpdateStep(Engine::EarlyUpdateStep::Assets, [] { Log().push_back("assets"); });
        PlayerLoop::SetEarlyUpdateStep(Engine::EarlyUpdateStep::Web, [] { Log().push_back("web"); });
    }
    static void MarkPointsOnce() {
        // A posted callback runs once, so a second frame has no such mark unless it is posted
        // again.
        Engine::LoopPoints::Post(PlayerLoopTiming::EndOfEarlyUpdate, [] { Log().push_back("endOfEarlyUpdate"); });
        Engine::LoopPoints::Post(PlayerLoopTiming::Update, [] { Log().push_back("updatePoint"); });
    }
};

TEST_F(PlayerLoopTest, PhasesRunInFrameOrder) {
    // 0.0625 and 0.125 are exact in binary, so the first frame holds exactly two fixed steps with
    // no rounding.
    Time::SetFixedDeltaTime(0.0625F);
    MarkStepsAndPoints();
    auto* a = AddRecorder("A");
    auto* b = AddRecorder("B");
    // Turns false once the object is destroyed, which the raw pointer cannot show.
    Engine::ObjRef<LifecycleRecorder> refA = a;
    b->react = [&](std::string_view hook) {
        if (hook == "Update") {
            AddRecorder("C");
        }
        if (hook == "LateUpdate") {
            Engine::Object::Destroy(refA->GetGameObject());
            EXPECT_TRUE(refA) << "destruction waits for the end of the frame";
        }
    };
    EXPECT_THAT(Log(), ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));

    Log().clear();
    MarkPointsOnce();
    PlayerLoop::RunFrame(0.125F);
    // C is made during B.Update, so it wakes at once but gets no Update or LateUpdate in this
    // frame. A was destroyed in B.LateUpdate and its end hooks come last.
    EXPECT_THAT(Log(), ElementsAre("A.Start", "B.Start", "assets", "web", "endOfEarlyUpdate",          //
                                   "A.FixedUpdate", "B.FixedUpdate", "A.FixedUpdate", "B.FixedUpdate", //
                                   "updatePoint", "A.Update", "B.Update", "C.Awake", "C.OnEnable",     //
                                   "A.LateUpdate", "B.LateUpdate", "A.OnDisable", "A.OnDestroy"));
    EXPECT_FALSE(refA);

    Log().clear();
    b->react = nullptr;
    PlayerLoop::RunFrame(0.0625F);
    // C.Start opens the frame after the one that created C. A frame of 0.0625 holds one fixed
    // step, and C now takes part in each pass after B.
    EXPECT_THAT(Log(), ElementsAre("C.Start", "assets", "web", "B.FixedUpdate", "C.FixedUpdate", "B.Update", "C.Update",
                                   "B.LateUpdate", "C.LateUpdate"));
}

TEST_F(PlayerLoopTest, StartRunsOnceInCreationOrderAndCoversComponentsMadeByStart) {
    auto* first = AddRecorder("first");
    AddRecorder("second");
    first->react = [](std::string_view hook) {
        if (hook == "Start") {
            // Made while the start pass is running, so the pass must cope with a list that grows.
            AddRecorder("made");
        }
    };
    Log().clear();
    PlayerLoop::RunFrame(0.125F);
    // The second frame would show a repeated Start.
    PlayerLoop::RunFrame(0.125F);
    std::vector<std::string> starts;
    for (const auto& line : Log()) {
        if (line.ends_with(".Start")) {
            starts.push_back(line);
        }
    }
    EXPECT_THAT(starts, ElementsAre("first.Start", "second.Start", "made.Start"));
}

TEST_F(PlayerLoopTest, FixedStepsComeFromAccumulatedScaledTime) {
    struct Case {
        const char* what;
        float timeScale;
        float fixedDelta;
        std::vector<float> frames;
        int steps;
    };
    // At half speed 0.125 * 0.5 gives 0.0625, one step. In the last row three frames of 0.0625
    // reach 0.125 after the second, which gives one step, and the third leaves 0.0625 waiting.
    const Case cases[] = {
        {"a one-second frame is not clamped", 1, 0.02F, {1.0F}, 50},
        {"time scale 0 gives none", 0, 0.02F, {1.0F}, 0},
        {"negative time scale gives none", -1, 0.0625F, {0.125F}, 0},
        {"two steps in one frame", 1, 0.0625F, {0.125F}, 2},
        {"half speed", 0.5F, 0.0625F, {0.125F}, 1},
        {"the remainder carries over", 1, 0.125F, {0.0625F, 0.0625F, 0.0625F}, 1},
    };
    for (const Case& c : cases) {
        // The cases share one test body, so state is reset by hand. Time carried over could add a
        // step, and a recorder left from the case before would be counted too and would write to a
        // deltaSeen that no longer exists.
        Testing::ResetAllStatics();
        Log().clear();
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedDelta);
        auto* recorder = AddRecorder("r");
        // A start value that no case uses as its fixed delta, so it cannot pass for a real
        // reading.
        float deltaSeen = -1;
        recorder->react = [&](std::string_view hook) {
            if (hook == "FixedUpdate") {
                deltaSeen = Time::deltaTime();
            }
        };
        for (float frame : c.frames) {
            PlayerLoop::RunFrame(frame);
        }
        const auto steps = std::count(Log().begin(), Log().end(), "r.FixedUpdate");
        EXPECT_EQ(steps, c.steps) << c.what;
        if (steps > 0) {
            EXPECT_EQ(deltaSeen, c.fixedDelta) << c.what << ": deltaTime inside a fixed step";
        }
    }
}

TEST_F(PlayerLoopTest, ExceptionsAreReportedAndTheFrameGoesOn) {
    Engine::ConsoleCapture console;
    Log().clear();
    GameObject* inactive = GameObject::Create("T");
    // Keeps the thrower asleep until react is set; on an active object Awake would have run before
    // it could throw.
    inactive->SetActive(false);
    auto* thrower = AddRecorder("T", inactive);
    AddRecorder("N");
    thrower->react = [](std::string_view hook) {
        // The end hooks do not throw, so the destruction requested below is logged without further
        // errors.
        if (hook != "OnDisable" && hook != "OnDestroy") {
            throw std::runtime_error(std::string("boom in ") + std::string(hook));
        }
    };
    EXPECT_NO_THROW(inactive->SetActive(true));
    PlayerLoop::SetEarlyUpdateStep(Engine::EarlyUpdateStep::Assets,
                                   [] { throw Engine::InvalidOperationException("asset step failed"); });
    EXPECT_NO_THROW(PlayerLoop::RunFrame(0.125F));
    Engine::Object::Destroy(thrower->GetGameObject());
    EXPECT_NO_THROW(PlayerLoop::RunFrame(0.125F));

    // N was added after the thrower, so its two updates in two frames show that an exception skips
    // neither the rest of a pass nor the next frame.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "N.Update"), 2);
    const auto errors = console.Texts(Engine::LogType::Error);
    EXPECT_THAT(errors, ::testing::Contains("boom in Awake"));
    EXPECT_THAT(errors, ::testing::Contains("boom in Start"));
    EXPECT_THAT(errors, ::testing::Contains("boom in Update"));
    EXPECT_THAT(errors, ::testing::Contains("boom in LateUpdate"));
    // An engine exception is reported with its type name in front, whereas the runtime_error texts
    // above stand alone.
    EXPECT_THAT(errors, ::testing::Contains("System.InvalidOperationException: asset step failed"));
    EXPECT_THAT(Log(), ::testing::Contains("T.OnDestroy"));
}

TEST_F(PlayerLoopTest, AFrameCannotRunInsideAFrame) {
    Engine::ConsoleCapture console;
    auto* recorder = AddRecorder("R");
    recorder->react = [](std::string_view hook) {
        if (hook == "Update") {
            PlayerLoop::RunFrame(0.125F);
        }
    };
    PlayerLoop::RunFrame(0.125F);
    // The inner call throws out of the Update hook and is reported like any hook error. It must be
    // refused before the counter moves, or the count would be 2.
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_THAT(console.Texts(Engine::LogType::Error),
                ElementsAre("System.InvalidOperationException: A frame cannot run inside another frame."));
}

TEST_F(PlayerLoopTest, DeferredDestroyRunsInCallOrderWithChildren) {
    auto* parent = AddRecorder("P");
    auto* child = AddRecorder("C1");
    auto* other = AddRecorder("C2");
    child->GetTransform()->SetParent(parent->GetTransform());
    other->GetTransform()->SetParent(parent->GetTransform());
    auto* lone = AddRecorder("L");
    auto* late = AddRecorder("Z");
    // Gets Start and the first updates out of the way before the log is cleared.
    PlayerLoop::RunFrame(0.125F);
    Log().clear();

    std::vector<std::string> destroyedEvents;
    const Engine::Action<GameObject*> onDestroyed = [&](GameObject* object) {
        // The object already counts as destroyed when the event is raised, but its name can still
        // be read.
        EXPECT_TRUE(object->IsDestroyed());
        destroyedEvents.push_back(object->Name());
    };
    GameObject::Destroyed().Add(onDestroyed);
    bool callbackRan = false;
    lone->GetGameObject()->AddDestroyedCallback([&] { callbackRan = true; });

    lone->react = [&](std::string_view hook) {
        if (hook == "Update") {
            // Queues C2, L and P in that order. The second request for L adds nothing, and C1 is
            // never queued itself but goes with its parent.
            Engine::Object::Destroy(other->GetGameObject());
            Engine::Object::Destroy(lone->GetGameObject());
            Engine::Object::Destroy(parent->GetGameObject());
            Engine::Object::Destroy(lone->GetGameObject());
        }
        if (hook == "OnDestroy") {
            // Queued during the end of frame: still this frame.
            Engine::Object::Destroy(late->GetGameObject());
        }
    };
    PlayerLoop::RunFrame(0.125F);
    // The handler refers to the local destroyedEvents, so it must be off the static event before
    // this test returns.
    GameObject::Destroyed().Remove(onDestroyed);

    std::vector<std::string> ends;
    for (const auto& line : Log()) {
        if (line.ends_with("OnDisable") || line.ends_with("OnDestroy")) {
            ends.push_back(line);
        }
    }
    // Within one tree the disable hooks of parent and child come before their destroy hooks. C2
    // was destroyed earlier, so P's turn does not repeat it, and Z, queued from L.OnDestroy, comes
    // after P.
    EXPECT_THAT(ends, ElementsAre("C2.OnDisable", "C2.OnDestroy", "L.OnDisable", "L.OnDestroy", "P.OnDisable",
                                  "C1.OnDisable", "P.OnDestroy", "C1.OnDestroy", "Z.OnDisable", "Z.OnDestroy"));
    EXPECT_THAT(destroyedEvents, ElementsAre("C2", "L", "P", "C1", "Z"));
    EXPECT_TRUE(callbackRan);
    EXPECT_TRUE(Engine::SceneManager::GetActiveScene()->GetRootGameObjects().empty());
}

TEST_F(PlayerLoopTest, DestroyingDuringAPassSkipsTheDestroyedOnes) {
    // One fixed step is longer than both frames together (0.25), so no FixedUpdate lines enter the
    // log.
    Time::SetFixedDeltaTime(1);
    auto* killer = AddRecorder("K");
    auto* victim = AddRecorder("V");
    PlayerLoop::RunFrame(0.125F);
    killer->react = [&](std::string_view hook) {
        if (hook == "Update") {
            Engine::Object::DestroyImmediate(victim->GetGameObject());
            // The destroyed object's memory lasts until the end of the frame.
            EXPECT_TRUE(victim->IsDestroyed());
            // The killer destroys itself while its own callback is running, so its memory and the
            // callback's captures must stay readable until the callback returns.
            Engine::Object::DestroyImmediate(killer);
            EXPECT_EQ(killer->tag, "K");
        }
    };
    Log().clear();
    PlayerLoop::RunFrame(0.125F);
    // V would have updated after K but is skipped, and neither gets a LateUpdate.
    EXPECT_THAT(Log(), ElementsAre("K.Update", "V.OnDisable", "V.OnDestroy", "K.OnDisable", "K.OnDestroy"));
}

} // namespace
