#pragma once

#include "engine/base/Assembly.h"

namespace Engine::UI {

// Lists the scene, UI and camera component types in the given assembly, so scene files can name them.
void RegisterUITypes(Assembly& assembly);

} // namespace Engine::UI
