/*
 * Passes the application's frame settings to the engine and turns the engine's frame callbacks
 * into module updates. Each setter writes its field and the engine's value together, so the
 * getters answer from the fields without asking the engine. Awake applies the editor's values,
 * Update runs the modules, and OnDestroy shuts the module system down, which is also how Shutdown
 * takes effect.
 */
#include "corvane/modules/RootModule.h"

#include "corvane/core/GameTime.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/modules/res/IResourceModule.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentType.h"

#include <cmath>

namespace Corvane {

ENGINE_DEFINE_COMPONENT(RootModule, "Corvane", Engine::MonoBehaviour,
                        .Add("m_FrameRate", &RootModule::m_FrameRate)
                            .Add("m_GameSpeed", &RootModule::m_GameSpeed)
                            .Add("m_RunInBackground", &RootModule::m_RunInBackground)
                            .Add("m_NeverSleep", &RootModule::m_NeverSleep))

Engine::ObjRef<RootModule> RootModule::m_Instance;

RootModule* RootModule::Instance() {
    if (!m_Instance) {
        m_Instance = FindObjectOfType<RootModule>();
    }
    return m_Instance.Get();
}

void RootModule::SetFrameRate(int frameRate) {
    m_FrameRate = frameRate;
    Engine::Application::SetTargetFrameRate(frameRate);
}

void RootModule::SetGameSpeed(float gameSpeed) {
    // The negated test also catches NaN, for which every comparison is false; a plain gameSpeed <
    // 0 would let it through to the time scale.
    if (!(gameSpeed >= 0)) {
        gameSpeed = 0;
    }
    m_GameSpeed = gameSpeed;
    Engine::Time::SetTimeScale(gameSpeed);
}

bool RootModule::IsNormalGameSpeed() const {
    // Within 0.01 of 1 counts as normal: 1.005 does, 1.5 does not.
    return std::fabs(m_GameSpeed - 1) < 0.01f;
}

void RootModule::SetRunInBackground(bool runInBackground) {
    m_RunInBackground = runInBackground;
    Engine::Application::SetRunInBackground(runInBackground);
}

void RootModule::SetNeverSleep(bool neverSleep) {
    m_NeverSleep = neverSleep;
    ApplySleepTimeout(neverSleep);
}

void RootModule::ApplySleepTimeout(bool neverSleep) {
    Engine::Application::SetSleepTimeout(neverSleep ? Engine::SleepTimeout::NeverSleep
                                                    : Engine::SleepTimeout::SystemSetting);
}

// The speed is saved only while the game runs, so a second pause does not overwrite it with 0. At
// speed 2, pausing twice and then resuming gives 2 again.
void RootModule::PauseGame() {
    if (m_GameSpeed > 0) {
        m_GameSpeedBeforePause = m_GameSpeed;
        m_GameSpeed = 0;
        Engine::Time::SetTimeScale(0);
    }
}

// Does nothing while the game runs. After SetGameSpeed(0) without a pause it restores the speed of
// the latest PauseGame, or 1 when there was none.
void RootModule::ResumeGame() {
    if (m_GameSpeed <= 0) {
        SetGameSpeed(m_GameSpeedBeforePause);
    }
}

void RootModule::ResetNormalGameSpeed() {
    // A speed already close enough to 1 is left exactly as it is, so 1.005 is not rounded to 1.
    if (!IsNormalGameSpeed()) {
        m_GameSpeed = 1;
        Engine::Time::SetTimeScale(1);
    }
}

void RootModule::Shutdown() {
    Destroy(GetGameObject());
}

void RootModule::Awake() {
    Engine::Application::SetTargetFrameRate(m_FrameRate);
    // The editor's value goes to the engine as it is: only the setter clamps.
    Engine::Time::SetTimeScale(m_GameSpeed);
    Engine::Application::SetRunInBackground(m_RunInBackground);
    ApplySleepTimeout(m_NeverSleep);
    Engine::Application::lowMemory() += {this, &RootModule::OnLowMemory};
    GameTime::StartFrame();
}

void RootModule::Update() {
    // Must come before the modules run, since the two deltas handed to them are read from
    // GameTime.
    GameTime::StartFrame();
    ModuleSystem::Update(GameTime::deltaTime, GameTime::unscaledDeltaTime);
}

void RootModule::FixedUpdate() {
    GameTime::StartFrame();
}

void RootModule::LateUpdate() {
    GameTime::StartFrame();
}

void RootModule::OnApplicationQuit() {
    Engine::Application::lowMemory() -= {this, &RootModule::OnLowMemory};
    StopAllCoroutines();
}

void RootModule::OnDestroy() {
    // Also here: a root destroyed without a quit would leave the notice calling a freed component.
    Engine::Application::lowMemory() -= {this, &RootModule::OnLowMemory};
    ModuleSystem::Shutdown();
}

void RootModule::OnLowMemory() {
    // Asked for at each notice rather than kept, so the root holds no reference to the resource
    // module.
    if (const auto resource = ModuleSystem::GetModule<IResourceModule>()) {
        resource->OnLowMemory();
    }
}

void RootModule::ResetForTests() {
    m_Instance = nullptr;
}

} // namespace Corvane
