/*
 * Registers the panel loader interface with the engine's type records.
 */
#include "corvane/modules/ui/res/IUIResourceLoader.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(IUIResourceLoader, Engine::Type::Interface<IUIResourceLoader>("Corvane", "IUIResourceLoader"))

} // namespace Corvane
