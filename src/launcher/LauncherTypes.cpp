#include "launcher/LauncherTypes.h"

namespace Launcher {

void RegisterLauncherTypes(Engine::Assembly& assembly) { (void)assembly; }

} // namespace Launcher
