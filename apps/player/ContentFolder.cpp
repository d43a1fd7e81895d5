/*
 * Keeps file access inside one root folder and caches the data assets read from it. The
 * constructor stores the root in canonical form, Resolve compares paths against that form, and
 * LoadAsset resolves a path before loading from it.
 */
#include "ContentFolder.h"

#include "engine/assets/DataAssetFile.h"
#include "engine/base/Exception.h"

namespace Player {

ContentFolder::ContentFolder(const std::filesystem::path& root) {
    std::error_code error;
    m_Root = std::filesystem::canonical(root, error);
    if (error || !std::filesystem::is_directory(m_Root)) {
        throw Engine::IOException("content folder '" + root.string() + "' does not exist");
    }
}

std::filesystem::path ContentFolder::Resolve(const std::string& relativePath) const {
    const std::filesystem::path relative(relativePath);
    std::error_code error;
    const std::filesystem::path full = std::filesystem::weakly_canonical(m_Root / relative, error);
    // The comparison goes component by component, so with root /a/content the path /a/content2/x
    // stops at the last component and is refused. Symlinks and ".." are already resolved in the
    // existing part of the path.
    const auto [rootEnd, fullAt] = std::mismatch(m_Root.begin(), m_Root.end(), full.begin(), full.end());
    if (error || relative.is_absolute() || rootEnd != m_Root.end()) {
        throw Engine::ArgumentException("'" + relativePath + "' is outside the content folder");
    }
    return full;
}

Engine::Object* ContentFolder::LoadAsset(const std::string& relativePath) {
    // The key is the string as passed. A missing file is not recorded, so a later call looks on
    // disk again.
    if (const auto it = m_Assets.find(relativePath); it != m_Assets.end()) {
        return it->second.get();
    }
    const std::filesystem::path file = Resolve(relativePath);
    if (!std::filesystem::is_regular_file(file)) {
        return nullptr;
    }
    std::shared_ptr<Engine::Object> asset = Engine::DataAssetFile::Load(file);
    // Taken before the move empties the pointer; m_Assets keeps the ownership.
    Engine::Object* loaded = asset.get();
    m_Assets.emplace(relativePath, std::move(asset));
    return loaded;
}

} // namespace Player
