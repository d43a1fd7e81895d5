/*
 * Defines the type record that IResourceModule declares, marked as an interface.
 */
#include "corvane/modules/res/IResourceModule.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(IResourceModule, Engine::Type::Interface<IResourceModule>("Corvane", "IResourceModule"))

} // namespace Corvane
