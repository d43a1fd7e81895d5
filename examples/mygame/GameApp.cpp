#include "GameApp.h"

#include "corvane/modules/GameModule.h"
#include "engine/base/Console.h"
#include "engine/loop/Application.h"

ENGINE_DEFINE_TYPE(
    GameApp, Engine::Type::Class<GameApp>("", "GameApp").Base<Engine::MonoBehaviour>().Creates<Engine::Component>())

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
    Engine::Application::Quit();
}
