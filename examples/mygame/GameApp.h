#pragma once

#include "engine/assets/TextAsset.h"
#include "engine/scene/MonoBehaviour.h"

// The game's entry component, which the start-up loader adds once the game's logic is loaded. It
// reads its greeting from the game's content through the resource module, reports ready, and ends
// the run.
class GameApp final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(GameApp)
public:
    static constexpr const char* kGreetingLocation = "Assets/Res/Text/Greeting.txt";

protected:
    void Start() override;

private:
    void OnGreeting(Engine::TextAsset* greeting);
};
