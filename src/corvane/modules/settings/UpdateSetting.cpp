#include "corvane/modules/settings/UpdateSetting.h"

#include "engine/scene/FieldTable.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(UpdateSetting,
                   Engine::Type::Class<UpdateSetting>("Corvane", "UpdateSetting")
                       .Base<Engine::ScriptableObject>()
                       .Creates<Engine::ScriptableObject>()
                       .Attribute(Engine::FieldTable::For<UpdateSetting>()
                                      .Add("AssemblyTextAssetPath", &UpdateSetting::AssemblyTextAssetPath)
                                      .Add("AssemblyTextAssetExtension", &UpdateSetting::AssemblyTextAssetExtension)
                                      .Add("LogicMainDllName", &UpdateSetting::LogicMainDllName)
                                      .Add("HotUpdateAssemblies", &UpdateSetting::HotUpdateAssemblies)
                                      .Add("AOTMetaAssemblies", &UpdateSetting::AOTMetaAssemblies)))

std::vector<std::string> UpdateSetting::DefaultAOTMetaAssemblies() {
    // In order: the core library, the system library, the system core library, the async task
    // library, the engine's core module, the asset system's resource manager, the asset system,
    // the tween library, the JSON package, then the framework and the launcher.
    return {
        "mscorlib.dll",          "System.dll",
        "System.Core.dll",       "Engine.Async.dll",
        "Engine.CoreModule.dll", "Engine.Assets.ResourceManager.dll",
        "Engine.Assets.dll",     "Engine.Tween.dll",
        "Engine.Json.dll",       "Corvane.dll",
        "Pellmoor.dll",
    };
}

} // namespace Corvane
