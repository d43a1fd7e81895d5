/*
 * Finds a resource file under one folder, reads it through AssetFileReader and keeps the result
 * for later calls. All calls share one function-local State, and SetFolder has to come before
 * Load, which answers null while the folder is empty. The cache owns the assets; callers get raw
 * pointers.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetFileReader.h"
#include "engine/assets/ContentPath.h"
#include "engine/base/Console.h"

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>

namespace Engine {

struct Resources::State {
    std::filesystem::path folder;
    // By file and requested type: one file can be a texture and a sprite.
    std::unordered_map<std::string, std::shared_ptr<Object>> loaded;
    int unloadUnusedAssetsCount = 0;
};

Resources::State& Resources::GetState() {
    static State state;
    return state;
}

namespace {

std::optional<std::filesystem::path> FindFile(const std::filesystem::path& folder, std::string_view path) {
    std::error_code error;
    // The path as given wins over the same path with an ending added. The error_code overload
    // makes a file system failure count as "not found" instead of throwing.
    if (auto file = ContentPath::Resolve(folder, path); file && std::filesystem::is_regular_file(*file, error)) {
        return file;
    }
    for (const std::string& ending : AssetFileReader::Endings()) {
        auto file = ContentPath::Resolve(folder, std::string(path) + ending);
        if (file && std::filesystem::is_regular_file(*file, error)) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace

void Resources::SetFolder(std::filesystem::path folder) {
    // Cached entries stay, but their keys hold the resolved file path, so another folder's files
    // do not match them.
    GetState().folder = std::move(folder);
}

const std::filesystem::path& Resources::Folder() {
    return GetState().folder;
}

Object* Resources::Load(std::string_view path, const Type& type) {
    State& state = GetState();
    if (state.folder.empty()) {
        return nullptr;
    }
    const std::optional<std::filesystem::path> file = FindFile(state.folder, path);
    if (!file.has_value()) {
        return nullptr;
    }
    // Built from the file found, so "UI/Loading" and "UI/Loading.prefab.json" share an entry when
    // both resolve to the same file.
    const std::string cacheKey = file->string() + '\n' + type.FullName();
    if (const auto it = state.loaded.find(cacheKey); it != state.loaded.end()) {
        return it->second.get();
    }
    ProvidedAsset made = AssetFileReader::Read(*file, path, type);
    // Failures are not cached: the next call for the same path reads the file again.
    if (!made.error.empty()) {
        Console::LogError(made.error);
        return nullptr;
    }
    if (made.asset == nullptr || !made.asset->GetType().IsSubclassOf(type)) {
        return nullptr;
    }
    // Taken before the move below empties made.asset.
    Object* asset = made.asset.get();
    state.loaded.emplace(cacheKey, std::move(made.asset));
    return asset;
}

void Resources::UnloadUnusedAssets() {
    ++GetState().unloadUnusedAssetsCount;
}

int Resources::UnloadUnusedAssetsCount() {
    return GetState().unloadUnusedAssetsCount;
}

void Resources::ResetForTests() {
    GetState() = State{};
}

} // namespace Engine
