/*
 * Describes DisStripCode to the type system as a MonoBehaviour that can be created as a component.
 */
#include "launcher/DisStripCode.h"

namespace Launcher {

ENGINE_DEFINE_TYPE(DisStripCode, Engine::Type::Class<DisStripCode>("Launcher", "DisStripCode")
                                     .Base<Engine::MonoBehaviour>()
                                     .Creates<Engine::Component>())

} // namespace Launcher
