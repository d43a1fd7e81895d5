/*
 * Serves assets from a table of scripted entries, acting as both locator and provider. The Add
 * methods fill the table, Locate turns a key or alias into a location that points back at this
 * provider, and Provide turns that location into a plan whose produce function makes the asset or
 * reports the error.
 */
#include "engine/assets/ScriptedAssetProvider.h"

#include "engine/assets/AssetFileReader.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Exception.h"
#include "engine/scene/GameObject.h"

namespace Engine {
namespace {

std::string LastName(const std::string& key) {
    // "UI/Loading" gives "Loading"; a key without a slash is returned whole, and one ending in a
    // slash gives an empty name.
    const std::size_t slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

} // namespace

std::shared_ptr<ScriptedAssetProvider> ScriptedAssetProvider::Create() {
    // The constructor is private, out of reach of std::make_shared, so the object is created with
    // new here.
    return std::shared_ptr<ScriptedAssetProvider>(new ScriptedAssetProvider());
}

void ScriptedAssetProvider::Add(std::string key, Entry entry) {
    m_Entries.insert_or_assign(std::move(key), std::move(entry));
}

void ScriptedAssetProvider::AddText(std::string key, std::string text, int latencyFrames) {
    // Worked out first, because key is moved into the table at the end.
    std::string name = AssetFileReader::AssetName(LastName(key));
    Entry entry;
    // The factory keeps its own copies and passes them on without moving them out, so it can run
    // once per load.
    entry.make = [name = std::move(name), text = std::move(text)] {
        return std::make_shared<TextAsset>(name, text);
    };
    entry.latencyFrames = latencyFrames;
    Add(std::move(key), std::move(entry));
}

void ScriptedAssetProvider::AddTemplate(std::string key, std::function<void(GameObject&)> build, int latencyFrames) {
    std::string name = AssetFileReader::AssetName(LastName(key));
    Entry entry;
    entry.make = [name = std::move(name), build = std::move(build)]() -> std::shared_ptr<Object> {
        std::unique_ptr<GameObject> root = GameObject::CreateTemplate(name);
        if (build) {
            build(*root);
        }
        return std::shared_ptr<GameObject>(std::move(root));
    };
    entry.latencyFrames = latencyFrames;
    Add(std::move(key), std::move(entry));
}

void ScriptedAssetProvider::AddFailure(std::string key, std::string error, int latencyFrames) {
    Entry entry;
    // Must not be empty: Provide tells a failure from a success by this text alone.
    entry.error = std::move(error);
    entry.latencyFrames = latencyFrames;
    Add(std::move(key), std::move(entry));
}

void ScriptedAssetProvider::AddAlias(std::string alias, std::string key) {
    m_Aliases.insert_or_assign(std::move(alias), std::move(key));
}

ScriptedAssetProvider::Entry& ScriptedAssetProvider::At(const std::string& key) {
    const auto it = m_Entries.find(key);
    if (it == m_Entries.end()) {
        throw KeyNotFoundException("No scripted asset has the key '" + key + "'.");
    }
    return it->second;
}

std::vector<ResourceLocation> ScriptedAssetProvider::Locate(const std::string& key) {
    const auto alias = m_Aliases.find(key);
    // Aliases are looked up before entries and followed one step only; an alias of an alias finds
    // nothing unless its target is also an entry.
    const std::string& primary = alias != m_Aliases.end() ? alias->second : key;
    if (!m_Entries.contains(primary)) {
        return {};
    }
    // shared_from_this needs the provider to be held by a shared_ptr, which Create ensures.
    return {ResourceLocation{primary, primary, shared_from_this()}};
}

ProvidePlan ScriptedAssetProvider::Provide(const ResourceLocation& location, const Type&) {
    const Entry& entry = At(location.InternalId);
    ProvidePlan plan;
    plan.latencyFrames = entry.latencyFrames;
    plan.percents = entry.percents;
    if (entry.error.empty()) {
        // Copies the factory, so replacing the entry later does not change a plan already handed
        // out.
        plan.produce = [make = entry.make] {
            return ProvidedAsset{make ? make() : nullptr, {}};
        };
    } else {
        plan.produce = [error = entry.error] {
            return ProvidedAsset{nullptr, error};
        };
    }
    return plan;
}

} // namespace Engine
