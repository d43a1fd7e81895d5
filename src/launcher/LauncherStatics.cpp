#include "launcher/LauncherStatics.h"

#include "engine/StaticsRegistry.h"
#include "launcher/SceneLauncher.h"

namespace Launcher {
namespace {

// Added as the library loads, so the reset of every test program that links the launcher covers it.
[[maybe_unused]] const bool kListAdded = (Engine::StaticsRegistry::AddLayer(&LauncherStatics::ResetForTests), true);

} // namespace

void LauncherStatics::ResetForTests() {
    SceneLauncher::ResetForTests();
}

} // namespace Launcher
