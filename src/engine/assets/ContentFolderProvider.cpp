/*
 * Serves files under a root folder as assets, acting as both locator and provider. Locate names
 * itself as the provider, Provide only packs the key into a plan, and the file is read when that
 * plan runs.
 */
#include "engine/assets/ContentFolderProvider.h"

#include "engine/assets/AssetFileReader.h"
#include "engine/assets/ContentPath.h"

#include <system_error>

namespace Engine {

std::shared_ptr<ContentFolderProvider> ContentFolderProvider::Create(std::filesystem::path root) {
    // The constructor is private, so make_shared cannot reach it. Shared ownership is required
    // because Locate and Provide call shared_from_this.
    return std::shared_ptr<ContentFolderProvider>(new ContentFolderProvider(std::move(root)));
}

std::vector<ResourceLocation> ContentFolderProvider::Locate(const std::string& key) {
    const std::optional<std::filesystem::path> file = ContentPath::Resolve(m_Root, key);
    std::error_code error;
    // A key that does not resolve is claimed and fails later in Read; one that resolves to nothing
    // on disk is left to other locators.
    if (file.has_value() && !std::filesystem::exists(*file, error)) {
        return {};
    }
    return {ResourceLocation{key, key, shared_from_this()}};
}

ProvidePlan ContentFolderProvider::Provide(const ResourceLocation& location, const Type& type) {
    ProvidePlan plan;
    // Holding self keeps the provider alive until the load ends, even if the store forgets its
    // locators.
    plan.produce = [self = shared_from_this(), key = location.InternalId, type = &type] {
        return self->Read(key, *type);
    };
    return plan;
}

ProvidedAsset ContentFolderProvider::Read(const std::string& key, const Type& type) const {
    // Resolved again: the folder may have changed since the key was located.
    const std::optional<std::filesystem::path> file = ContentPath::Resolve(m_Root, key);
    if (!file.has_value()) {
        return {nullptr, "The location '" + key + "' is outside the content folder."};
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(*file, error)) {
        return {nullptr, "There is no file at '" + key + "'."};
    }
    return AssetFileReader::Read(*file, key, type);
}

} // namespace Engine
