#pragma once

#include "corvane/modules/settings/UpdateSetting.h"
#include "engine/assets/TextAsset.h"
#include "engine/async/Task.h"
#include "engine/base/Assembly.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Launcher {

// The launcher scene's entry. At creation it starts the start-up road: the metadata images of the
// ahead-of-time assemblies go to the hot-update runtime, then the logic's assemblies are loaded
// from their text assets, one asset at a time, and the logic's entry component "GameApp" from the
// last of them is added to this object. From then on the logic drives the framework.
class GameEntry final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(GameEntry)
protected:
    void Awake() override;

private:
    // The road reads the settings once, as it begins, and owns what it read: it outlives no
    // object it does not hold by reference.
    static Engine::Task<> LoadDll(Engine::ObjRef<GameEntry> self, std::vector<std::string> metadataLocations,
                                  std::vector<std::string> assemblyLocations);
    static Engine::Task<> LoadMetadataAsset(std::vector<std::string> locations);
    static void LoadMetadataAssetSuccess(const Engine::TextAsset* textAsset);
    static std::shared_ptr<const Engine::Assembly> LoadAssetSuccess(const Engine::TextAsset* textAsset);
    static void AddGameApp(const Engine::ObjRef<GameEntry>& self, const Engine::Assembly* assembly);

    Engine::ObjRef<Corvane::UpdateSetting> _setting;
};

} // namespace Launcher
