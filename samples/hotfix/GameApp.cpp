/*
 * Signals readiness in steps: Awake subscribes to the ready event and then starts a timer, the
 * timer's callback sends the event, and the listener sets the launcher's flag.
 */
#include "GameApp.h"

#include "corvane/core/GameEvent.h"
#include "corvane/modules/GameModule.h"
#include "engine/base/Console.h"
#include "launcher/SceneLauncher.h"

ENGINE_DEFINE_TYPE(GameApp,
                   Engine::Type::Class<GameApp>("", "GameApp").Base<Engine::MonoBehaviour>().Creates<Engine::Component>())

void GameApp::Awake() {
    Engine::Console::Log("GameApp Awake");
    Corvane::GameEvent::AddEventListener(kReadyEvent, Engine::Action<>(this, &GameApp::OnReady));
    m_PrepareTimer = Corvane::GameModule::Timer()->AddTimer(Corvane::TimerHandler(this, &GameApp::OnPrepared),
                                                            kPrepareSeconds);
}

// Both registrations point at this object, so they are withdrawn before it goes. The listener is
// named by an equal action built anew.
void GameApp::OnDestroy() {
    Corvane::GameModule::Timer()->RemoveTimer(m_PrepareTimer);
    Corvane::GameEvent::RemoveEventListener(kReadyEvent, Engine::Action<>(this, &GameApp::OnReady));
}

void GameApp::OnPrepared(const Corvane::TimerArgs&) {
    Corvane::GameEvent::Send(kReadyEvent);
}

void GameApp::OnReady() {
    Launcher::SceneLauncher::isPrepare = true;
    Engine::Console::Log("GameApp ready");
}
