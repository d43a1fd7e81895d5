#pragma once

#include "engine/base/Assembly.h"

namespace Launcher {

// Lists the launcher's component types in the given assembly, so scene files can name them.
void RegisterLauncherTypes(Engine::Assembly& assembly);

} // namespace Launcher
