#pragma once

#include "engine/base/Assembly.h"

namespace Launcher {

// Lists the launcher's component types in the given assembly, so scene files can name them.
void RegisterLauncherTypes(Engine::Assembly& assembly);

// Lists every type a launcher scene may name, the engine's UI parts, the framework's components and
// data assets and the launcher's, with the scene-file and data-asset readers. Listing is wiring kept
// for the run; a second call adds nothing.
void RegisterSceneTypes();

} // namespace Launcher
