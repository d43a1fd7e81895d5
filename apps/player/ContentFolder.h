#pragma once

#include "engine/scene/Object.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace Player {

// The content folder the player runs: where its scenes and data assets are read from. Data assets
// named by scene files are loaded once and kept for the run.
class ContentFolder {
public:
    // IOException when the folder does not exist.
    explicit ContentFolder(const std::filesystem::path& root);

    const std::filesystem::path& Root() const noexcept { return m_Root; }

    // The file at a path relative to the root; ArgumentException for a path that leaves the folder.
    std::filesystem::path Resolve(const std::string& relativePath) const;

    // The data asset at that path (a ".asset.json" file), or null when there is no such file.
    Engine::Object* LoadAsset(const std::string& relativePath);

private:
    std::filesystem::path m_Root;
    std::unordered_map<std::string, std::shared_ptr<Engine::Object>> m_Assets;
};

} // namespace Player
