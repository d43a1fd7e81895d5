#pragma once

#include "engine/assets/IResourceLocator.h"
#include "engine/assets/IResourceProvider.h"

#include <filesystem>
#include <memory>

namespace Engine {

// The assets of a content folder on disk. A key is the file's path under the folder, with "/"
// between names ("Assets/Res/DLL/HotFix.dll.bytes"); the file's ending decides the asset's type
// (AssetFileReader). The folder knows the keys of its files, and also claims every key that would
// lead out of it ("..", absolute paths, links to outside) so that the load of such a key fails
// rather than reaching another locator. A load completes at the next asset step, reading the file then.
class ContentFolderProvider final : public IResourceLocator,
                                    public IResourceProvider,
                                    public std::enable_shared_from_this<ContentFolderProvider> {
public:
    static std::shared_ptr<ContentFolderProvider> Create(std::filesystem::path root);

    const std::filesystem::path& Root() const noexcept { return m_Root; }

    std::vector<ResourceLocation> Locate(const std::string& key) override;
    ProvidePlan Provide(const ResourceLocation& location, const Type& type) override;

private:
    explicit ContentFolderProvider(std::filesystem::path root) : m_Root(std::move(root)) {}

    ProvidedAsset Read(const std::string& key, const Type& type) const;

    std::filesystem::path m_Root;
};

} // namespace Engine
