#include "launcher/SceneLauncher.h"

#include "engine/base/Console.h"
#include "engine/base/Random.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "launcher/LauncherViewBuilder.h"
#include "support/FramePump.h"
#include "support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::PlayerLoop;
using Launcher::LauncherView;
using Launcher::SceneLauncher;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 32;

class SceneLauncherTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        // The reset has to come first, because the seed and the objects below must be made on top
        // of the cleared state.
        StaticsFixture::SetUp();
        Engine::Random::InitState(11);
        view = Testing::BuildLauncherView();
        launcher = Engine::GameObject::Create("Launcher")->AddComponent<SceneLauncher>();
        launcher->LauncherView = view;
    }

    LauncherView* view = nullptr;
    SceneLauncher* launcher = nullptr;
};

TEST_F(SceneLauncherTest, StartRunsTheViewAndTheWaitEndsOnceTheViewCompletedAndTheLogicIsReady) {
    constexpr int kNever = -1;
    constexpr int kBeforeTheFirstFrame = 0;
    struct Case {
        const char* what;
        int readyAfter; // frames after the one in which the view completed, or one of the two above
        int waitEndsIn; // frames after the one in which the view completed; kNever: still waiting
    };
    // With readyAfter 5 the flag is set just before the sixth frame after completion, so the wait
    // ends in 6. With -1 the test in the loop never matches, and endedIn keeps kNever through all
    // 40 frames.
    const Case cases[] = {
        {"ready before the view completes", kBeforeTheFirstFrame, 1},
        {"ready after the view completes", 5, 6},
        {"never ready", kNever, kNever},
    };
    for (const Case& c : cases) {
        // Each row needs a view that has not run yet. The framework's own SetUp and TearDown
        // enclose the loop, so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        // This must follow SetUp, whose reset also covers the launcher's statics.
        SceneLauncher::isPrepare = c.readyAfter == kBeforeTheFirstFrame;
        PlayerLoop::RunFrame(kFrame);
        EXPECT_NE(Testing::ProgressText(*view), "") << "the start step starts the view, " << c.what;
        EXPECT_TRUE(launcher->IsWaiting()) << c.what;

        while (!view->LoadingCompleted()) {
            PlayerLoop::RunFrame(kFrame);
        }
        const int completed = Engine::Time::frameCount();
        int endedIn = kNever;
        for (int after = 1; after <= 40 && endedIn == kNever; ++after) {
            if (after - 1 == c.readyAfter) {
                SceneLauncher::isPrepare = true;
            }
            PlayerLoop::RunFrame(kFrame);
            if (!launcher->IsWaiting()) {
                endedIn = Engine::Time::frameCount() - completed;
            }
        }
        EXPECT_EQ(endedIn, c.waitEndsIn) << c.what;
    }
}

TEST_F(SceneLauncherTest, WithoutAViewTheStartStepFails) {
    Engine::ConsoleCapture console;
    // Only the launcher's link is cut. The fixture still holds the view, so its empty progress
    // text shows that nothing started it.
    launcher->LauncherView = nullptr;
    PlayerLoop::RunFrame(kFrame);
    EXPECT_THAT(console.Texts(Engine::LogType::Error),
                ::testing::ElementsAre(
                    "System.NullReferenceException: SceneLauncher has no LauncherView: set it in the scene."));
    EXPECT_FALSE(launcher->IsWaiting());
    EXPECT_EQ(Testing::ProgressText(*view), "");
}

TEST_F(SceneLauncherTest, DestroyingTheLauncherDestroysTheViewAndStopsItsProgress) {
    Engine::ConsoleCapture console;
    const Engine::ObjRef<LauncherView> viewRef = view;
    const Engine::ObjRef<Engine::GameObject> viewObject = view->GetGameObject();
    PlayerLoop::RunFrame(kFrame);
    Engine::Object::Destroy(launcher->GetGameObject());
    PlayerLoop::RunFrame(kFrame);
    EXPECT_FALSE(viewRef);
    EXPECT_FALSE(viewObject);
    SceneLauncher::isPrepare = true;
    Testing::RunFrames(60, kFrame);
    EXPECT_THAT(console.Texts(Engine::LogType::Error), IsEmpty());
}

TEST_F(SceneLauncherTest, AViewClosedBeforeItCompletesEndsTheWait) {
    Engine::ConsoleCapture console;
    PlayerLoop::RunFrame(kFrame);
    view->Close();
    PlayerLoop::RunFrame(kFrame);
    EXPECT_TRUE(launcher->IsWaiting()) << "the view is gone at the end of the frame, after the update point";
    PlayerLoop::RunFrame(kFrame);
    EXPECT_FALSE(launcher->IsWaiting());
    EXPECT_THAT(console.Texts(Engine::LogType::Error), IsEmpty());
}

} // namespace
