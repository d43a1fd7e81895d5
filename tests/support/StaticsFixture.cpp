/*
 * Puts four sets of statics back in a fixed order: scenes, then the player loop, the text helper
 * and the single-instance registry.
 */
#include "support/StaticsFixture.h"

#include "corvane/utils/Utility.h"
#include "corvane/utils/singleton/SingleInstanceRegistry.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/SceneManager.h"

namespace Testing {

void ResetAllStatics() {
    Engine::SceneManager::ResetForTests();
    Engine::PlayerLoop::ResetForTests();
    Corvane::Utils::Utility::Text::ResetForTests();
    Corvane::Utils::SingleInstanceRegistry::ResetForTests();
}

} // namespace Testing
