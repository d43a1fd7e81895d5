/*
 * Splits loading in two: Locate answers where an asset is without reading it, and the plan made by
 * Provide reads it when produce runs. Both ends meet in Read, which resolves the key afresh,
 * checks what stands at the path and passes a regular file to AssetFileReader. A failure found by
 * Read is returned as text in the ProvidedAsset and also logged.
 */
#include "engine/assets/ContentFolderProvider.h"

#include "engine/assets/AssetFileReader.h"
#include "engine/assets/ContentPath.h"
#include "engine/base/Console.h"
#include "engine/io/File.h"

#include <system_error>

namespace Engine {
namespace {

// The user of a failed load may only report that it failed; the console says why.
ProvidedAsset Refused(const std::string& reason) {
    Console::LogError(reason);
    return {nullptr, reason};
}

} // namespace

// Locate and Provide call shared_from_this, which throws unless a shared_ptr owns the provider;
// the private constructor makes this the way to get one.
std::shared_ptr<ContentFolderProvider> ContentFolderProvider::Create(std::filesystem::path root) {
    return std::shared_ptr<ContentFolderProvider>(new ContentFolderProvider(std::move(root)));
}

std::vector<ResourceLocation> ContentFolderProvider::Locate(const std::string& key) {
    const std::optional<std::filesystem::path> file = ContentPath::Resolve(m_Root, key);
    std::error_code error;
    // A key that does not resolve skips this test and still gets a location, so "../x" fails later
    // in Read instead of passing as unknown here.
    if (file.has_value() && !std::filesystem::exists(*file, error)) {
        return {};
    }
    return {ResourceLocation{key, key, shared_from_this()}};
}

ProvidePlan ContentFolderProvider::Provide(const ResourceLocation& location, const Type& type) {
    ProvidePlan plan;
    // The lambda shares ownership of the provider and copies the key, but holds type by address,
    // so the Type must outlive the plan.
    plan.produce = [self = shared_from_this(), key = location.InternalId, type = &type] {
        return self->Read(key, *type);
    };
    return plan;
}

ProvidedAsset ContentFolderProvider::Read(const std::string& key, const Type& type) const {
    // Resolved again: the folder may have changed since the key was located.
    const std::optional<std::filesystem::path> file = ContentPath::Resolve(m_Root, key);
    if (!file.has_value()) {
        return Refused("The location '" + key + "' " + ContentPath::WhyRefused(m_Root, key));
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(*file, error);
    if (!std::filesystem::exists(status)) {
        return Refused("There is no file at '" + key + "'.");
    }
    if (!std::filesystem::is_regular_file(status)) {
        // The read refuses it at once, saying what it is instead.
        std::string none;
        if (const std::optional<std::string> reason = File::TryReadAllText(file->string(), none)) {
            return Refused("The file '" + key + "' cannot be read: " + *reason + ".");
        }
    }
    ProvidedAsset asset = AssetFileReader::Read(*file, key, type);
    // Refused logs its own reasons; errors of the reader are logged here.
    if (!asset.error.empty()) {
        Console::LogError(asset.error);
    }
    return asset;
}

} // namespace Engine
