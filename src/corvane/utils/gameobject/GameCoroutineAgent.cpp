/*
 * Defines the engine's component type for GameCoroutineAgent, with MonoBehaviour as its base.
 */
#include "corvane/utils/gameobject/GameCoroutineAgent.h"

#include "engine/scene/ComponentType.h"

namespace Corvane::Utils {

ENGINE_DEFINE_COMPONENT(GameCoroutineAgent, "Corvane.Utils", Engine::MonoBehaviour)

} // namespace Corvane::Utils
