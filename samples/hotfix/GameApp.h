#pragma once

#include "corvane/modules/timer/TimerHandler.h"
#include "engine/scene/MonoBehaviour.h"

// The game logic's entry component, which the start-up loader adds once the logic's library is
// loaded. This sample only shows that the framework serves the logic: it asks for the timer
// module, runs a timer, listens to an event, and after about a second of game time tells the
// launcher that it is ready.
class GameApp final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(GameApp)
public:
    static constexpr const char* kReadyEvent = "GameApp.Ready";
    static constexpr float kPrepareSeconds = 1;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPrepared(const Corvane::TimerArgs& args);
    void OnReady();

    int m_PrepareTimer = 0;
};
