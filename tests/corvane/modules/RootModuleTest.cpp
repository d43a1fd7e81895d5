/*
 * Drives a RootModule component through creation, frames, quitting and destruction, and checks
 * what it does to the engine's application and time settings, the module registry and the static
 * Instance and Base pointers. CreateRoot builds the component, probes registered with ModuleSystem
 * record the calls that reach modules, and PlayerLoop::RunFrame advances one frame. Registry,
 * clock and application settings are static and shared by every root in a test. A probe therefore
 * has to be registered before the frame or notice it should see.
 */
#include "corvane/modules/RootModule.h"

#include "corvane/core/GameTime.h"
#include "corvane/modules/GameModule.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/modules/res/IResourceModule.h"
#include "engine/loop/Application.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::RootModule;
using ::testing::ElementsAre;

// Serves only as the key FrameProbe is registered under, because the registry refuses a class as a
// key and raises an exception.
class IFrameProbe {
    ENGINE_TYPE(IFrameProbe)
public:
    virtual ~IFrameProbe() = default;
};

// Journals each update as "elapse/real" and each shutdown as one word, so a test can compare both
// the order and the values of the calls.
class FrameProbe final : public Corvane::Module, public Corvane::IUpdateModule, public IFrameProbe {
public:
    void OnInit() override {}
    void Shutdown() override { journal.push_back("shutdown"); }
    void Update(float elapse, float real) override {
        // std::to_string prints six decimals, so an elapse of 0.0625 with a real time of 0.125 is
        // journaled as "0.062500/0.125000".
        journal.push_back(std::to_string(elapse) + "/" + std::to_string(real));
    }
    std::vector<std::string> journal;
};

// Hears the low-memory notice; every other operation is unused here.
class ResourceProbe : public Corvane::Module, public Corvane::IResourceModule {
public:
    void OnInit() override {}
    void Shutdown() override {}
    // The one operation that gets an expectation; under the StrictMock used below, a call to any
    // of the mocked operations without an expectation fails the test.
    MOCK_METHOD(void, OnLowMemory, (), (override));
    MOCK_METHOD(Engine::Transform*, InstanceRoot, (), (const, override));
    MOCK_METHOD(void, SetInstanceRoot, (Engine::Transform*), (override));
    MOCK_METHOD(const std::string&, HostServerURL, (), (const, override));
    MOCK_METHOD(void, SetHostServerURL, (std::string), (override));
    MOCK_METHOD(int, AssetCapacity, (), (const, override));
    MOCK_METHOD(void, SetAssetCapacity, (int), (override));
    MOCK_METHOD(void, Initialize, (), (override));
    MOCK_METHOD(Engine::Object*, LoadAsset, (const Engine::NullableString&, const Engine::Type&), (override));
    MOCK_METHOD(void, LoadAsset,
                (const Engine::NullableString&, std::shared_ptr<const Corvane::LoadAssetCallbacks>, Engine::Boxed),
                (override));
    MOCK_METHOD(Engine::OperationHandle, LoadAssetAsyncHandle, (const Engine::NullableString&, const Engine::Type&),
                (override));
    MOCK_METHOD(Engine::OperationHandle, LoadAssetSyncHandle, (const Engine::NullableString&, const Engine::Type&),
                (override));
    MOCK_METHOD(Engine::Task<void>, LoadAssetAsync,
                (Engine::NullableString, std::shared_ptr<const Corvane::LoadAssetCallbacks>, Engine::Boxed),
                (override));
    MOCK_METHOD(Engine::Task<Engine::Object*>, LoadAssetAsync, (Engine::NullableString, const Engine::Type&),
                (override));
    MOCK_METHOD(void, LoadAssetAsync, (Engine::NullableString, const Engine::Type&, Engine::Action<Engine::Object*>),
                (override));
    MOCK_METHOD(Engine::GameObject*, LoadGameObject, (const Engine::NullableString&, Engine::Transform*), (override));
    MOCK_METHOD(Engine::Task<Engine::GameObject*>, LoadGameObjectAsync,
                (Engine::NullableString, Engine::Transform*, Engine::CancellationToken), (override));
    MOCK_METHOD(void, UnloadAsset, (const Engine::NullableString&), (override));
    MOCK_METHOD(void, UnloadUnusedAssets, (), (override));
};

} // namespace

ENGINE_DEFINE_TYPE(IFrameProbe, Engine::Type::Interface<IFrameProbe>("Tests", "IFrameProbe"))

namespace {

class RootModuleTest : public Testing::StaticsFixture {
protected:
    // A root component whose editor fields are set before its creation step.
    template <class Edit>
    RootModule* CreateRoot(Edit edit) {
        Engine::GameObject* object = Engine::GameObject::Create("Root");
        // While the object is inactive the added component's creation step is held back. That
        // leaves room for edit to change the fields, and SetActive(true) then runs the step with
        // the edited values.
        object->SetActive(false);
        auto* root = object->AddComponent<RootModule>();
        edit(*root);
        object->SetActive(true);
        return root;
    }
    // Keeps the default fields, which the first test shows to be frame rate 120, speed 1, running
    // in the background and never sleeping.
    RootModule* CreateRoot() {
        return CreateRoot([](RootModule&) {});
    }
};

TEST_F(RootModuleTest, CreationAppliesTheEditorFieldsUnclamped) {
    CreateRoot([](RootModule& root) {
        root.m_FrameRate = 60;
        // Creation hands -3 to timeScale as it is, whereas SetGameSpeed would turn the same value
        // into 0.
        root.m_GameSpeed = -3;
        root.m_RunInBackground = false;
        root.m_NeverSleep = false;
    });
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Engine::Time::timeScale(), -3);
    EXPECT_FALSE(Engine::Application::runInBackground());
    EXPECT_EQ(Engine::Application::sleepTimeout(), Engine::SleepTimeout::SystemSetting);

    // The first root is still alive here; creating a second one applies its own defaults over the
    // shared settings.
    CreateRoot();
    EXPECT_EQ(Engine::Application::targetFrameRate(), 120);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_TRUE(Engine::Application::runInBackground());
    EXPECT_EQ(Engine::Application::sleepTimeout(), Engine::SleepTimeout::NeverSleep);
}

// Replays each list of steps on a fresh root, then compares the speed, the engine's time scale and
// the paused flag. The value of a step matters for "set" only.
TEST_F(RootModuleTest, GameSpeedRules) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Step {
        const char* action;
        float value;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        float speed;
        float timeScale;
        bool paused;
    };
    // Pausing saves the current speed and sets 0, and resuming restores the saved one. In set 2,
    // pause, pause, resume, the second pause must not save the 0, or the result would be 0 instead
    // of 2. Setting 0 directly saves nothing, so a resume then gives the initial saved speed 1, or
    // 2 if a pause had saved 2 before. Reset leaves 1.005 alone but turns 1.02 into 1, so the
    // tolerance around 1 lies between those distances.
    const std::vector<Case> cases = {
        {"negative becomes 0", {{"set", -3}}, 0, 0, true},
        {"NaN becomes 0", {{"set", nan}}, 0, 0, true},
        {"resume after a direct 0 restores 1", {{"set", 0}, {"resume", 0}}, 1, 1, false},
        {"pause keeps the first saved speed", {{"set", 2}, {"pause", 0}, {"pause", 0}, {"resume", 0}}, 2, 2, false},
        {"resume while running changes nothing", {{"set", 3}, {"resume", 0}}, 3, 3, false},
        {"reset within tolerance changes nothing", {{"set", 1.005f}, {"reset", 0}}, 1.005f, 1.005f, false},
        {"reset outside tolerance", {{"set", 1.02f}, {"reset", 0}}, 1, 1, false},
        {"resume after a pause and a reset uses the saved speed",
         {{"set", 2}, {"pause", 0}, {"set", 0}, {"resume", 0}},
         2,
         2,
         false},
    };
    for (const auto& c : cases) {
        // Roots of earlier cases stay alive, but creating a new one sets the time scale back to 1,
        // so a case that ended at 0 does not leak into the next.
        RootModule* root = CreateRoot();
        for (const auto& step : c.steps) {
            const std::string action = step.action;
            if (action == "set") {
                root->SetGameSpeed(step.value);
            } else if (action == "pause") {
                root->PauseGame();
            } else if (action == "resume") {
                root->ResumeGame();
            } else {
                // Any action other than the three named above ends up here; the table uses
                // "reset".
                root->ResetNormalGameSpeed();
            }
        }
        EXPECT_EQ(root->GameSpeed(), c.speed) << c.what;
        EXPECT_EQ(Engine::Time::timeScale(), c.timeScale) << c.what;
        EXPECT_EQ(root->IsGamePaused(), c.paused) << c.what;
    }
}

TEST_F(RootModuleTest, SettersApplyToTheApplication) {
    RootModule* root = CreateRoot();
    root->SetFrameRate(30);
    root->SetRunInBackground(false);
    root->SetNeverSleep(false);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 30);
    EXPECT_FALSE(Engine::Application::runInBackground());
    EXPECT_EQ(Engine::Application::sleepTimeout(), Engine::SleepTimeout::SystemSetting);
    root->SetNeverSleep(true);
    EXPECT_EQ(Engine::Application::sleepTimeout(), Engine::SleepTimeout::NeverSleep);
    // None of the setters above touches the game speed, so it is still the default 1.
    EXPECT_TRUE(root->IsNormalGameSpeed());
}

TEST_F(RootModuleTest, EveryFrameSamplesTheClockAndUpdatesTheModules) {
    const auto probe = std::make_shared<FrameProbe>();
    Corvane::ModuleSystem::RegisterModule<IFrameProbe>(probe);
    // A speed of 0.5 makes scaled and real time differ, so a mix-up of the two arguments would
    // show in the journal.
    CreateRoot([](RootModule& root) { root.m_GameSpeed = 0.5f; });

    Engine::PlayerLoop::RunFrame(0.125f);
    Engine::PlayerLoop::RunFrame(0.25f);
    // The first frame gives 0.125 * 0.5 = 0.0625 scaled seconds and the second 0.25 * 0.5 = 0.125.
    // All of these are exact binary fractions, which is why the checks below can compare floats
    // for equality.
    EXPECT_THAT(probe->journal, ElementsAre("0.062500/0.125000", "0.125000/0.250000"));
    EXPECT_EQ(Corvane::GameTime::frameCount, 2);
    // Unscaled time adds up the real frame lengths, 0.125 + 0.25 = 0.375, and scaled time is half
    // of that, 0.1875.
    EXPECT_EQ(Corvane::GameTime::unscaledTime, 0.375f);
    EXPECT_EQ(Corvane::GameTime::time, 0.1875f);
    // Holds the last frame only, 0.25 * 0.5, and not a sum.
    EXPECT_EQ(Corvane::GameTime::deltaTime, 0.125f);
    EXPECT_EQ(Corvane::GameTime::fixedDeltaTime, Engine::Time::fixedDeltaTime());
}

TEST_F(RootModuleTest, DestroyingTheRootShutsTheModulesDown) {
    const auto probe = std::make_shared<FrameProbe>();
    Corvane::ModuleSystem::RegisterModule<IFrameProbe>(probe);
    RootModule* root = CreateRoot();
    EXPECT_EQ(RootModule::Instance(), root);
    EXPECT_EQ(Corvane::GameModule::Base(), root);

    // Shutdown on the root only requests its destruction; the modules are shut down when the root
    // is really destroyed, during the next frame.
    root->Shutdown();
    EXPECT_TRUE(probe->journal.empty()) << "destruction waits for the end of the frame";
    Engine::PlayerLoop::RunFrame(0.125f);
    // Looks at the last entry only, so an update journaled earlier in the same frame does not
    // matter.
    EXPECT_EQ(probe->journal.back(), "shutdown");
    // Both statics have to be cleared with the root, or later callers would be handed a pointer to
    // a destroyed component.
    EXPECT_EQ(RootModule::Instance(), nullptr);
    EXPECT_EQ(Corvane::GameModule::Base(), nullptr);
}

// Ends the application without destroying the root itself; one of the two endings run by the
// low-memory test.
void Quit(RootModule&) {
    Engine::Application::Quit();
}

// Without a quit: a subscription left behind would call a freed component.
void DestroyWithoutQuit(RootModule& root) {
    root.Shutdown();
    // Destruction waits for the end of a frame, so one frame must run before the root is gone.
    Engine::PlayerLoop::RunFrame(0.125f);
}

TEST_F(RootModuleTest, TheLowMemoryNoticeReachesTheResourceModuleWhileTheRootLives) {
    const std::pair<const char*, void (*)(RootModule&)> ends[] = {{"quit", &Quit}, {"destroyed", &DestroyWithoutQuit}};
    for (const auto& [how, end] : ends) {
        // Both endings run inside one test, so the statics are reset here to keep the second round
        // from starting with what the first left behind.
        Testing::ResetAllStatics();
        const auto probe = std::make_shared<::testing::StrictMock<ResourceProbe>>();
        Corvane::ModuleSystem::RegisterModule<Corvane::IResourceModule>(probe);
        RootModule* root = CreateRoot();
        // Covers only the notice raised while the root lives. It is verified and cleared straight
        // afterwards, so from then on the strict mock accepts no further notice.
        EXPECT_CALL(*probe, OnLowMemory()).Times(1);
        Engine::Application::RaiseLowMemory();
        ::testing::Mock::VerifyAndClearExpectations(probe.get());

        end(*root);
        EXPECT_TRUE(Engine::Application::lowMemory().Empty()) << how;
        // Nothing is expected of the probe any more, so a notice that still got through would fail
        // the test.
        Engine::Application::RaiseLowMemory();
    }
}

TEST_F(RootModuleTest, InstanceIsTheFirstActiveRoot) {
    EXPECT_EQ(RootModule::Instance(), nullptr);
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden");
    // The component is added before its object is deactivated and is older than the active root.
    // It is inactive when Instance is asked for, and so it is passed over.
    hidden->AddComponent<RootModule>();
    hidden->SetActive(false);
    RootModule* active = CreateRoot();
    EXPECT_EQ(RootModule::Instance(), active);
    // Cached: a root activated later does not take over while the first lives.
    hidden->SetActive(true);
    EXPECT_EQ(RootModule::Instance(), active);
}

} // namespace
