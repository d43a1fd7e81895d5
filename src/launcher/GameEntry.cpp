/*
 * Starts the game by loading metadata images, then the hot-update assemblies in the order of the
 * setting, and adding the type GameApp from the last of them to its own game object. Awake turns
 * the configured names into asset locations and launches LoadDll without waiting for it. The
 * component may be destroyed while assets load, so it travels as an ObjRef that is tested before
 * use.
 */
#include "launcher/GameEntry.h"

#include "corvane/modules/GameModule.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/modules/res/IResourceModule.h"
#include "corvane/modules/settings/Settings.h"
#include "corvane/modules/update/IUpdateDriver.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/base/ToText.h"
#include "engine/hotupdate/AppDomain.h"
#include "engine/hotupdate/RuntimeApi.h"
#include "engine/scene/ComponentType.h"
#include "launcher/AssemblyLocation.h"

namespace Launcher {
namespace {

constexpr const char* kEntryTypeName = "GameApp";

std::vector<std::string> Locations(const Corvane::UpdateSetting& setting, const std::vector<std::string>& names) {
    std::vector<std::string> locations;
    locations.reserve(names.size());
    for (const std::string& name : names) {
        locations.push_back(AssemblyLocation::Of(setting, name));
    }
    return locations;
}

} // namespace

ENGINE_DEFINE_COMPONENT(GameEntry, "Launcher", Engine::MonoBehaviour)

void GameEntry::Awake() {
    Engine::Console::Log("GameEntry Awake");
    Corvane::ModuleSystem::GetModule<Corvane::Update::IUpdateDriver>();
    Corvane::ModuleSystem::GetModule<Corvane::IResourceModule>();
    _setting = Corvane::Settings::UpdateSetting();
    Engine::ThrowIfNull(_setting, "GameEntry cannot start: the scene's Settings has no UpdateSetting set.");
    LoadDll(Engine::ObjRef<GameEntry>(this), Locations(*_setting, _setting->AOTMetaAssemblies),
            Locations(*_setting, _setting->HotUpdateAssemblies))
        .Forget();
}

// The lists are taken by value because the coroutine can outlive Awake, whose temporaries would be
// gone after the first suspension.
Engine::Task<> GameEntry::LoadDll(Engine::ObjRef<GameEntry> self, std::vector<std::string> metadataLocations,
                                  std::vector<std::string> assemblyLocations) {
    // Awaited to its end, so every metadata asset has been handled before the first assembly is
    // requested.
    if (!metadataLocations.empty()) {
        co_await LoadMetadataAsset(std::move(metadataLocations));
    }
    std::shared_ptr<const Engine::Assembly> assembly;
    for (const std::string& location : assemblyLocations) {
        const Engine::TextAsset* textAsset =
            co_await Corvane::GameModule::Resource()->LoadAssetAsync<Engine::TextAsset>(location);
        Engine::Console::Log("加载热更新Dll：" + location);
        // Each round replaces the one before: with A, B and C configured, only C is searched for
        // GameApp. If the asset of C is null, so is the result, even though A and B were loaded.
        assembly = LoadAssetSuccess(textAsset);
        Engine::Console::Log("加载热更新Dll成功：" + location);
    }
    if (assemblyLocations.empty()) {
        Engine::Console::LogError("GameEntry: HotUpdateAssemblies is empty, so no assembly holds GameApp; nothing "
                                  "was started.");
        co_return;
    }
    AddGameApp(self, assembly.get());
}

// Loads one asset at a time, each await ending before the next begins, which keeps the order of
// the setting.
Engine::Task<> GameEntry::LoadMetadataAsset(std::vector<std::string> locations) {
    for (const std::string& location : locations) {
        const Engine::TextAsset* textAsset =
            co_await Corvane::GameModule::Resource()->LoadAssetAsync<Engine::TextAsset>(location);
        LoadMetadataAssetSuccess(textAsset);
        Engine::Console::Log("加载元数据资源成功：" + location);
    }
}

void GameEntry::LoadMetadataAssetSuccess(const Engine::TextAsset* textAsset) {
    if (textAsset == nullptr) {
        return;
    }
    // The returned code is only logged, as a warning whatever its value, and does not stop the
    // start-up.
    const auto code = Engine::HotUpdate::RuntimeApi::LoadMetadataForAOTAssembly(
        textAsset->bytes(), Engine::HotUpdate::HomologousImageMode::SuperSet);
    Engine::Console::LogWarning("LoadMetadataAssetSuccess：" + Engine::ToText(code));
}

std::shared_ptr<const Engine::Assembly> GameEntry::LoadAssetSuccess(const Engine::TextAsset* textAsset) {
    if (textAsset == nullptr) {
        return nullptr;
    }
    // Logged here and thrown on with its type intact, which ends LoadDll: later assemblies are not
    // loaded and GameApp is not added. Exceptions of other types pass through without this log
    // entry.
    try {
        return Engine::HotUpdate::AppDomain::Load(textAsset->bytes(), textAsset->Name());
    } catch (const Engine::Exception&) {
        Engine::Console::LogException(std::current_exception());
        throw;
    }
}

void GameEntry::AddGameApp(const Engine::ObjRef<GameEntry>& self, const Engine::Assembly* assembly) {
    const Engine::Type* type = assembly != nullptr ? assembly->GetType(kEntryTypeName) : nullptr;
    if (type == nullptr) {
        const std::string which = assembly != nullptr ? "'" + assembly->Name() + "'" : "(none was loaded)";
        Engine::Console::LogError("GameEntry: the last hot-update assembly " + which +
                                  " has no type GameApp; nothing was started.");
        return;
    }
    // Tested right before use, with no suspension in between.
    Engine::ThrowIfNull(self, "GameEntry was destroyed before GameApp could be added.");
    if (self->GetGameObject()->AddComponent(*type) == nullptr) {
        Engine::Console::LogError("GameEntry: GameApp cannot be created as a component; nothing was started.");
    }
}

} // namespace Launcher
