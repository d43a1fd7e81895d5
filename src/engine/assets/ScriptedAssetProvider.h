#pragma once

#include "engine/assets/IResourceLocator.h"
#include "engine/assets/IResourceProvider.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;

// Assets made in memory, for tests and benchmarks: what each key makes or why it fails, how many
// asset steps its load takes and the share it reports on the way. Every load makes a fresh asset.
class ScriptedAssetProvider final : public IResourceLocator,
                                    public IResourceProvider,
                                    public std::enable_shared_from_this<ScriptedAssetProvider> {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    struct Entry {
        // Used when error is empty.
        Factory make;
        std::string error;
        int latencyFrames = 1;
        std::vector<float> percents;
    };

    static std::shared_ptr<ScriptedAssetProvider> Create();

    // Each replaces what key had.
    void Add(std::string key, Entry entry);
    void AddText(std::string key, std::string text, int latencyFrames = 1);
    // A template named after the key's last name, built by build.
    void AddTemplate(std::string key, std::function<void(GameObject&)> build, int latencyFrames = 1);
    void AddFailure(std::string key, std::string error, int latencyFrames = 1);
    // A second key (a runtime key) for the asset at key: its location's primary key is key.
    void AddAlias(std::string alias, std::string key);
    // KeyNotFoundException for a key never added.
    Entry& At(const std::string& key);

    std::vector<ResourceLocation> Locate(const std::string& key) override;
    ProvidePlan Provide(const ResourceLocation& location, const Type& type) override;

private:
    ScriptedAssetProvider() = default;

    std::unordered_map<std::string, Entry> m_Entries;
    std::unordered_map<std::string, std::string> m_Aliases;
};

} // namespace Engine
