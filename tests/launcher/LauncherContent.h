#pragma once

#include "engine/assets/ScriptableObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace Testing {

// A content folder for one test: a fresh copy of the content the build packs for the player (the
// launcher scene, the settings assets, the sample logic and the metadata images), which the test
// may change before the launcher scene is loaded from it. Removed again when destroyed.
class LauncherContent {
public:
    static constexpr const char* kDllFolder = "Assets/Res/DLL/";

    LauncherContent();
    ~LauncherContent();
    LauncherContent(const LauncherContent&) = delete;
    LauncherContent& operator=(const LauncherContent&) = delete;

    const std::filesystem::path& Root() const noexcept { return m_Root; }

    // Paths are relative to the root.
    void Write(const std::string& path, std::string_view bytes) const;
    void Remove(const std::string& path) const;
    // A library built from plugins/<name>.plugin.cpp, stored at path.
    void CopyPlugin(const std::string& name, const std::string& path) const;
    // Replaces one field of the UpdateSetting asset the scene's Settings names.
    void SetUpdateSetting(const std::string& field, const nlohmann::ordered_json& value) const;

    // Lists the scene's component types, points the scene's asset references and the asset store
    // at this folder, and loads the launcher scene; its creation steps run, no frame does.
    void LoadLauncherScene();

private:
    Engine::Object* LoadDataAsset(const std::string& path);

    std::filesystem::path m_Root;
    std::unordered_map<std::string, std::shared_ptr<Engine::ScriptableObject>> m_Assets;
};

} // namespace Testing
