#pragma once

#include "engine/scene/MonoBehaviour.h"

namespace Launcher {

// Keeps engine types that only the game logic uses in the build. Here the engine is a shared
// library that exports every symbol and the player exports its own, so nothing the logic may link
// against is ever dropped: the component stays in the launcher scene and has nothing to do.
class DisStripCode final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(DisStripCode)
};

} // namespace Launcher
