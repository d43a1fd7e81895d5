#pragma once

#include "engine/scene/MonoBehaviour.h"

namespace Corvane::Utils {

// Hosts the named routines started on a scene object that has no component of its own to run
// them; one per object.
class GameCoroutineAgent final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(GameCoroutineAgent)
};

} // namespace Corvane::Utils
