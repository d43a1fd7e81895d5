/*
 * Fills one assembly with engine types and one with the launcher's, then registers both, along
 * with the framework's own assembly, as sources of components. The framework's assembly goes to
 * the data-asset reader as well, since it holds data assets besides components.
 */
#include "launcher/LauncherTypes.h"

#include "corvane/FrameworkTypes.h"
#include "engine/assets/DataAssetFile.h"
#include "engine/audio/AudioTypes.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UITypes.h"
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

void RegisterSceneTypes() {
    static Engine::Assembly engineTypes("Engine");
    static Engine::Assembly launcherTypes("Pellmoor");
    // Both assemblies are static, so a non-empty engine list means an earlier call did the work.
    if (!engineTypes.GetTypes().empty()) {
        return;
    }
    Engine::UI::RegisterUITypes(engineTypes);
    Engine::RegisterAudioTypes(engineTypes);
    RegisterLauncherTypes(launcherTypes);
    Engine::ComponentRegistry::Register(engineTypes);
    Engine::ComponentRegistry::Register(Corvane::FrameworkTypes::Assembly());
    Engine::ComponentRegistry::Register(launcherTypes);
    Engine::DataAssetFile::Register(Corvane::FrameworkTypes::Assembly());
}

} // namespace Launcher
