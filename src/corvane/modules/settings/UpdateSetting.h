#pragma once

#include "engine/assets/ScriptableObject.h"

#include <string>
#include <vector>

namespace Corvane {

// Where the start-up loader finds the logic assemblies and the metadata images, and which to load.
class UpdateSetting final : public Engine::ScriptableObject {
    ENGINE_OBJECT(UpdateSetting)

public:
    std::string AssemblyTextAssetPath = "Res/DLL";
    std::string AssemblyTextAssetExtension = ".bytes";
    std::string LogicMainDllName = "HotFix.dll";
    std::vector<std::string> HotUpdateAssemblies{"HotFix.dll"};
    std::vector<std::string> AOTMetaAssemblies = DefaultAOTMetaAssemblies();

    // The platform assemblies whose metadata the logic needs, then the framework and the launcher.
    static std::vector<std::string> DefaultAOTMetaAssemblies();
};

} // namespace Corvane
