/*
 * Gives a launcher test its own folder on disk: the constructor copies the packed content, the
 * editing methods change files in that copy, and LoadLauncherScene points the engine at it. Edits
 * belong before that call, because data assets are parsed once and then kept. The object must
 * outlive the use of the scene's asset references, since the resolver it installs calls back into
 * it.
 */
#include "launcher/LauncherContent.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentFolderProvider.h"
#include "engine/assets/DataAssetFile.h"
#include "engine/scene/SceneFile.h"
#include "launcher/LauncherTypes.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace Testing {
namespace {

constexpr const char* kUpdateSetting = "Assets/Settings/UpdateSetting.asset.json";

std::filesystem::path MakeTemporaryFolder() {
    // mkdtemp replaces the six X characters in this string, so afterwards it holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-launcher-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    return pattern;
}

} // namespace

LauncherContent::LauncherContent() : m_Root(MakeTemporaryFolder()) {
    std::filesystem::copy(CORVANE_CONTENT_FOLDER, m_Root, std::filesystem::copy_options::recursive);
}

LauncherContent::~LauncherContent() {
    // The resolver captured this object, so it has to go before the object does.
    Engine::SceneFile::SetAssetResolver(nullptr);
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_Root, ignored);
}

void LauncherContent::Write(const std::string& path, std::string_view bytes) const {
    std::ofstream file(m_Root / path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Covers a failed open as well, for instance when the parent folder does not exist.
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

void LauncherContent::Remove(const std::string& path) const {
    // False means there was nothing to remove, so a misspelt path fails the test instead of
    // leaving the content unchanged.
    if (!std::filesystem::remove(m_Root / path)) {
        throw std::runtime_error("no file " + path + " to remove");
    }
}

void LauncherContent::CopyPlugin(const std::string& name, const std::string& path) const {
    std::filesystem::copy_file(std::string(CORVANE_LAUNCHER_PLUGIN_FOLDER) + "/" + name + ".so", m_Root / path,
                               std::filesystem::copy_options::overwrite_existing);
}

void LauncherContent::SetUpdateSetting(const std::string& field, const nlohmann::ordered_json& value) const {
    std::ifstream in(m_Root / kUpdateSetting);
    nlohmann::ordered_json asset = nlohmann::ordered_json::parse(in);
    asset["fields"][field] = value;
    Write(kUpdateSetting, asset.dump(2));
}

void LauncherContent::LoadLauncherScene() {
    // Types, locator and resolver must be in place first, because loading the scene already runs
    // creation steps that use them.
    Launcher::RegisterSceneTypes();
    Engine::AssetStore::AddResourceLocator(Engine::ContentFolderProvider::Create(m_Root));
    Engine::SceneFile::SetAssetResolver([this](const std::string& path) { return LoadDataAsset(path); });
    Engine::SceneFile::Load(m_Root / "Scenes/Launcher.scene.json");
}

Engine::Object* LauncherContent::LoadDataAsset(const std::string& path) {
    // A reference to the map's slot, so the first load fills it and later calls return the same
    // object. The map shares ownership, which keeps the returned pointer valid.
    auto& asset = m_Assets[path];
    if (!asset) {
        asset = Engine::DataAssetFile::Load(m_Root / path);
    }
    return asset.get();
}

} // namespace Testing
