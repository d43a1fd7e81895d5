#include "support/StaticsFixture.h"

#include "engine/loop/PlayerLoop.h"
#include "engine/scene/SceneManager.h"

namespace Testing {

void ResetAllStatics() {
    Engine::SceneManager::ResetForTests();
    Engine::PlayerLoop::ResetForTests();
}

} // namespace Testing
