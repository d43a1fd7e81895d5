/*
 * Start only requests the greeting and returns; OnGreeting gets the result later, logs the text,
 * or an error when it is null.
 */
#include "GameApp.h"

#include "corvane/modules/GameModule.h"
#include "engine/base/Console.h"
#include "engine/loop/Application.h"
#include "engine/scene/ComponentType.h"

ENGINE_DEFINE_COMPONENT(GameApp, "", Engine::MonoBehaviour)

void GameApp::Start() {
    Engine::Console::Log("MyGame started");
    Corvane::GameModule::Resource()->LoadAssetAsync<Engine::TextAsset>(
        kGreetingLocation, Engine::Action<Engine::TextAsset*>(this, &GameApp::OnGreeting));
}

void GameApp::OnGreeting(Engine::TextAsset* greeting) {
    if (greeting == nullptr) {
        Engine::Console::LogError(std::string("MyGame: ") + kGreetingLocation + " cannot be loaded");
    } else {
        Engine::Console::Log("MyGame ready: " + greeting->text());
    }
    // Reached from both branches, so a failed load ends the run as well.
    Engine::Application::Quit();
}
