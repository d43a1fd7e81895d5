#include "corvane/modules/RootModule.h"

#include "corvane/core/GameTime.h"
#include "corvane/modules/GameModule.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "engine/loop/Application.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::RootModule;
using ::testing::ElementsAre;

class IFrameProbe {
    ENGINE_TYPE(IFrameProbe)
public:
    virtual ~IFrameProbe() = default;
};

class FrameProbe final : public Corvane::Module, public Corvane::IUpdateModule, public IFrameProbe {
public:
    void OnInit() override {}
    void Shutdown() override { journal.push_back("shutdown"); }
    void Update(float elapse, float real) override {
        journal.push_back(std::to_string(elapse) + "/" + std::to_string(real));
    }
    std::vector<std::string> journal;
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
        object->SetActive(false);
        auto* root = object->AddComponent<RootModule>();
        edit(*root);
        object->SetActive(true);
        return root;
    }
    RootModule* CreateRoot() {
        return CreateRoot([](RootModule&) {});
    }
};

TEST_F(RootModuleTest, CreationAppliesTheEditorFieldsUnclamped) {
    CreateRoot([](RootModule& root) {
        root.m_FrameRate = 60;
        root.m_GameSpeed = -3;
        root.m_RunInBackground = false;
        root.m_NeverSleep = false;
    });
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Engine::Time::timeScale(), -3);
    EXPECT_FALSE(Engine::Application::runInBackground());
    EXPECT_EQ(Engine::Application::sleepTimeout(), Engine::SleepTimeout::SystemSetting);

    CreateRoot();
    EXPECT_EQ(Engine::Application::targetFrameRate(), 120);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_TRUE(Engine::Application::runInBackground());
    EXPECT_EQ(Engine::Application::sleepTimeout(), Engine::SleepTimeout::NeverSleep);
}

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
    EXPECT_TRUE(root->IsNormalGameSpeed());
}

TEST_F(RootModuleTest, EveryFrameSamplesTheClockAndUpdatesTheModules) {
    const auto probe = std::make_shared<FrameProbe>();
    Corvane::ModuleSystem::RegisterModule<IFrameProbe>(probe);
    CreateRoot([](RootModule& root) { root.m_GameSpeed = 0.5f; });

    Engine::PlayerLoop::RunFrame(0.125f);
    Engine::PlayerLoop::RunFrame(0.25f);
    EXPECT_THAT(probe->journal, ElementsAre("0.062500/0.125000", "0.125000/0.250000"));
    EXPECT_EQ(Corvane::GameTime::frameCount, 2);
    EXPECT_EQ(Corvane::GameTime::unscaledTime, 0.375f);
    EXPECT_EQ(Corvane::GameTime::time, 0.1875f);
    EXPECT_EQ(Corvane::GameTime::deltaTime, 0.125f);
    EXPECT_EQ(Corvane::GameTime::fixedDeltaTime, Engine::Time::fixedDeltaTime());
}

TEST_F(RootModuleTest, DestroyingTheRootShutsTheModulesDown) {
    const auto probe = std::make_shared<FrameProbe>();
    Corvane::ModuleSystem::RegisterModule<IFrameProbe>(probe);
    RootModule* root = CreateRoot();
    EXPECT_EQ(RootModule::Instance(), root);
    EXPECT_EQ(Corvane::GameModule::Base(), root);

    root->Shutdown();
    EXPECT_TRUE(probe->journal.empty()) << "destruction waits for the end of the frame";
    Engine::PlayerLoop::RunFrame(0.125f);
    EXPECT_EQ(probe->journal.back(), "shutdown");
    EXPECT_EQ(RootModule::Instance(), nullptr);
    EXPECT_EQ(Corvane::GameModule::Base(), nullptr);
}

TEST_F(RootModuleTest, InstanceIsTheFirstActiveRoot) {
    EXPECT_EQ(RootModule::Instance(), nullptr);
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden");
    hidden->AddComponent<RootModule>();
    hidden->SetActive(false);
    RootModule* active = CreateRoot();
    EXPECT_EQ(RootModule::Instance(), active);
    // Cached: a root activated later does not take over while the first lives.
    hidden->SetActive(true);
    EXPECT_EQ(RootModule::Instance(), active);
}

} // namespace
