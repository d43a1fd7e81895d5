#include "corvane/core/GameTime.h"

#include "engine/loop/Time.h"

namespace Corvane {

// Defined here rather than inline so that libraries loaded at run time read the host's copy.
float GameTime::time = 0;
float GameTime::deltaTime = 0;
float GameTime::unscaledDeltaTime = 0;
float GameTime::fixedDeltaTime = 0;
float GameTime::frameCount = 0;
float GameTime::unscaledTime = 0;

void GameTime::StartFrame() {
    time = Engine::Time::time();
    deltaTime = Engine::Time::deltaTime();
    unscaledDeltaTime = Engine::Time::unscaledDeltaTime();
    fixedDeltaTime = Engine::Time::fixedDeltaTime();
    frameCount = static_cast<float>(Engine::Time::frameCount());
    unscaledTime = Engine::Time::unscaledTime();
}

} // namespace Corvane
