/*
 * Defines the component type DisStripCode, with MonoBehaviour given as its base.
 */
#include "launcher/DisStripCode.h"

#include "engine/scene/ComponentType.h"

namespace Launcher {

ENGINE_DEFINE_COMPONENT(DisStripCode, "Launcher", Engine::MonoBehaviour)

} // namespace Launcher
