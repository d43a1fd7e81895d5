#pragma once

#include "engine/base/Assembly.h"

namespace Engine {

// Lists the audio component types in the given assembly, so scene files can name them.
void RegisterAudioTypes(Assembly& assembly);

} // namespace Engine
