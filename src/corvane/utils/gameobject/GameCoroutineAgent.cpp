/*
 * Registers the agent with the engine's type system by namespace and name, as a component derived
 * from MonoBehaviour.
 */
#include "corvane/utils/gameobject/GameCoroutineAgent.h"

namespace Corvane::Utils {

ENGINE_DEFINE_TYPE(GameCoroutineAgent, Engine::Type::Class<GameCoroutineAgent>("Corvane.Utils", "GameCoroutineAgent")
                                           .Base<Engine::MonoBehaviour>()
                                           .Creates<Engine::Component>())

} // namespace Corvane::Utils
