#include "launcher/LauncherTypes.h"

#include "launcher/DisStripCode.h"
#include "launcher/GameEntry.h"
#include "launcher/LauncherView.h"
#include "launcher/SceneLauncher.h"

namespace Launcher {

void RegisterLauncherTypes(Engine::Assembly& assembly) {
    assembly.Add(GameEntry::StaticType());
    assembly.Add(SceneLauncher::StaticType());
    assembly.Add(LauncherView::StaticType());
    assembly.Add(DisStripCode::StaticType());
}

} // namespace Launcher
