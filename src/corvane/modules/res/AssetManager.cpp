/*
 * Loads assets by location, shares one store handle per location among its requesters, and tracks
 * the objects instantiated from each. A request puts the location in the loading table;
 * LoadCompleted moves it to the loaded table, where the synchronous getters and instantiation look
 * it up. Unload takes it out of either table, destroys its instances and releases the handle. Use
 * counts sit beside this, and giving back the last use triggers the unload. All of it lives in one
 * static State that no lock guards.
 */
#include "corvane/modules/res/AssetManager.h"

#include "corvane/modules/res/ConversionException.h"
#include "corvane/modules/res/MonoTracker.h"
#include "corvane/utils/Utility.h"
#include "engine/assets/AssetStore.h"
#include "engine/base/Console.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvane {

using Engine::AssetHandle;
using Engine::AssetStore;
using Engine::GameObject;
using Engine::ObjRef;
using Engine::OperationHandle;
using Engine::OperationStatus;
using Utils::Utility;

namespace {

// Lets the tables be searched by a view of a location, without making a string of it.
struct LocationHash {
    using is_transparent = void;
    // Equal text hashes alike as string or view, so a view finds the entry its string key made;
    // the table's transparent equal_to<> is needed for this too.
    std::size_t operator()(std::string_view location) const noexcept { return std::hash<std::string_view>{}(location); }
};

// A loaded location: its handle and the count of its uses, found by one lookup.
struct LoadedLocation {
    OperationHandle handle;
    int uses = 0;
};

} // namespace

// A location is in the loading table or the loaded table, never in both: a load starts only when
// neither has it, and completion erases the one entry before adding the other.
struct AssetManager::State {
    State() {
        m_LoadingAssets.reserve(20);
        m_LoadedAssets.reserve(100);
        m_InstantiatedObjects.reserve(10);
    }

    std::unordered_map<std::string, OperationHandle> m_LoadingAssets;
    std::unordered_map<std::string, LoadedLocation, LocationHash, std::equal_to<>> m_LoadedAssets;
    // Living instances by location, in order of creation.
    std::unordered_map<std::string, std::vector<ObjRef<GameObject>>> m_InstantiatedObjects;
    // The uses of locations not loaded (yet): a completed load takes its location's count along.
    std::unordered_map<std::string, int> m_UseCounts;
    Engine::Event<std::string, OperationHandle> m_OnAssetLoaded;
    Engine::Event<std::string> m_OnAssetUnloaded;
};

AssetManager::State& AssetManager::GetState() {
    static State state;
    return state;
}

Engine::Event<std::string, OperationHandle>& AssetManager::OnAssetLoaded() {
    return GetState().m_OnAssetLoaded;
}

Engine::Event<std::string>& AssetManager::OnAssetUnloaded() {
    return GetState().m_OnAssetUnloaded;
}

// Only null is refused; an empty key passes. The returned reference points into `key`, so it lasts
// no longer than the caller's object.
const std::string& AssetManager::RequireKey(const Engine::NullableString& key) {
    if (key.IsNull()) {
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'key')");
    }
    return key.Value();
}

// True means the location's load has finished, not that it succeeded: a failed load stays in the
// loaded table too. The first request fixes the type the store loads; requests for other types get
// handles derived from that one load.
bool AssetManager::TryGetOrLoadObjectAsync(const Engine::NullableString& key, const Engine::Type& type,
                                           OperationHandle& handle) {
    const std::string& location = RequireKey(key);
    State& state = GetState();
    if (const auto loaded = state.m_LoadedAssets.find(location); loaded != state.m_LoadedAssets.end()) {
        handle = Substitute(loaded->second.handle, type);
        return true;
    }
    if (const auto loading = state.m_LoadingAssets.find(location); loading != state.m_LoadingAssets.end()) {
        const OperationHandle& stored = loading->second;
        // The chained operation applies Substitute once the shared load is done. It keeps the
        // address of `type`, so the type object must outlive the load.
        handle = stored.ResultType() == &type
                     ? stored
                     : AssetStore::CreateChainOperation(stored, type, [type = &type](const OperationHandle& done) {
                           return Substitute(done, *type);
                       });
        return false;
    }
    // Listed before anyone can see it complete: a fresh load never completes inside the call.
    const OperationHandle started = AssetStore::LoadAssetAsync(location, type);
    state.m_LoadingAssets.emplace(location, started);
    // `location` is captured as a copy, because the caller's key may be gone by completion.
    // Subscribing before the handle is given out puts the table update ahead of callers' own
    // handlers and of chained instantiations, which need the loaded entry.
    started.Completed() += [location](OperationHandle done) {
        LoadCompleted(location, done);
    };
    handle = started;
    return false;
}

// Gives a finished load under another type: the same handle for the same type, a failure for a
// failure, otherwise a new completed handle.
OperationHandle AssetManager::Substitute(const OperationHandle& stored, const Engine::Type& type) {
    if (stored.ResultType() == &type) {
        return stored;
    }
    // A failed load stays a failure under every type: an empty error text would report success.
    if (stored.Status() != OperationStatus::Succeeded) {
        const std::string& error = stored.Error();
        return AssetStore::CreateCompletedOperation(nullptr, error.empty() ? stored.ToString() + " failed." : error,
                                                    type);
    }
    Engine::Object* result = stored.Result();
    // A result that does not fit yields a successful handle holding null, so callers must test the
    // result as well as the status.
    const bool fits = result != nullptr && result->GetType().IsSubclassOf(type);
    return AssetStore::CreateCompletedOperation(fits ? result : nullptr, "", type);
}

// The status is not looked at: a failed load is listed as loaded and announced too, and later
// requests receive that failure until Unload clears it.
void AssetManager::LoadCompleted(const std::string& key, const OperationHandle& handle) {
    State& state = GetState();
    const auto loading = state.m_LoadingAssets.find(key);
    // Unloaded while loading, and perhaps loaded anew since: this completion is no longer the key's.
    if (loading == state.m_LoadingAssets.end() || loading->second != handle) {
        return;
    }
    state.m_LoadingAssets.erase(loading);
    LoadedLocation& loaded = state.m_LoadedAssets[key];
    loaded.handle = handle;
    // Uses counted during the load move into the entry. Two AddUse calls while loading give 0 + 2
    // = 2 here, and the separate count goes, so a location's uses are held in one place.
    if (const auto count = state.m_UseCounts.find(key); count != state.m_UseCounts.end()) {
        loaded.uses += count->second;
        state.m_UseCounts.erase(count);
    }
    state.m_OnAssetLoaded.Invoke(key, handle);
}

// Never starts a load. False means the location is not in the loaded table, and `result` is then
// null.
bool AssetManager::TryGetObjectSync(const Engine::NullableString& key, const Engine::Type& type,
                                    Engine::Object*& result) {
    result = nullptr;
    const std::string& location = RequireKey(key);
    State& state = GetState();
    const auto loaded = state.m_LoadedAssets.find(location);
    if (loaded == state.m_LoadedAssets.end()) {
        return false;
    }
    loaded->second.handle.RequireResultType(type);
    result = loaded->second.handle.Result();
    return true;
}

// Looks up and counts a use in one step. It takes only a successful, non-null load stored under
// exactly `type`, with no substitution; otherwise it returns false and leaves both the count and
// `result` untouched.
bool AssetManager::TryTakeLoadedObject(std::string_view key, const Engine::Type& type, Engine::Object*& result) {
    State& state = GetState();
    const auto loaded = state.m_LoadedAssets.find(key);
    if (loaded == state.m_LoadedAssets.end()) {
        return false;
    }
    const OperationHandle& handle = loaded->second.handle;
    if (handle.ResultType() != &type || handle.Status() != OperationStatus::Succeeded) {
        return false;
    }
    Engine::Object* asset = handle.Result();
    if (asset == nullptr) {
        return false;
    }
    ++loaded->second.uses;
    result = asset;
    return true;
}

// False only says that the location is not loaded. A loaded asset that is no GameObject, or that
// lacks the component, raises ConversionException instead.
bool AssetManager::TryGetComponentSync(const Engine::NullableString& key, const Engine::Type& type,
                                       Engine::Component*& result) {
    result = nullptr;
    const std::string& location = RequireKey(key);
    if (!IsLoaded(location)) {
        return false;
    }
    auto* loadedTemplate = dynamic_cast<GameObject*>(GetState().m_LoadedAssets.at(location).handle.Result());
    if (loadedTemplate == nullptr) {
        throw ConversionException("Cannot convert Result to GameObject.");
    }
    result = loadedTemplate->GetComponent(type);
    if (result == nullptr) {
        throw ConversionException(*Utility::Text::Format("Cannot {0} of Type {1}.", "GetComponent", type.FullName()));
    }
    return true;
}

bool AssetManager::TryInstantiateOrLoadAsync(const Engine::NullableString& key, Engine::Transform* parent,
                                             AssetHandle<GameObject>& handle) {
    const std::string& location = RequireKey(key);
    // The parent may be destroyed during the load, so it is held by reference object.
    // `parentGiven` remembers that one was asked for; without it, a vanished parent would look
    // like a call that named none.
    const ObjRef<Engine::Transform> parentRef(parent);
    const bool parentGiven = parent != nullptr;
    AssetHandle<GameObject> templateHandle;
    if (TryGetOrLoadObjectAsync(key, templateHandle)) {
        // Two handles go along: the table's own handle identifies the load, while `templateHandle`
        // may be a substitute made for the GameObject type.
        handle = InstantiateWhenLoaded(location, GetState().m_LoadedAssets.at(location).handle, templateHandle,
                                       parentRef, parentGiven);
        return true;
    }
    if (templateHandle.IsValid()) {
        // The call above has just listed this location as loading, so at() finds it. The copy lets
        // the continuation tell this load from a later one of the same location.
        const OperationHandle stored = GetState().m_LoadingAssets.at(location);
        handle = AssetStore::CreateChainOperation<GameObject>(
            templateHandle, [location, stored, parentRef, parentGiven](const OperationHandle& done) {
                return InstantiateWhenLoaded(location, stored, done, parentRef, parentGiven);
            });
        return false;
    }
    const std::string error = *Utility::Text::Format("Load Operation was invalid: {0}.", templateHandle.ToString());
    Engine::Console::LogError(error);
    handle = AssetStore::CreateCompletedOperation<GameObject>(nullptr, error);
    return false;
}

// Runs at once for a loaded location, or as the continuation of a load. Each refusal is returned
// as a failed handle, not raised.
AssetHandle<GameObject> AssetManager::InstantiateWhenLoaded(const std::string& key, const OperationHandle& stored,
                                                            const OperationHandle& loaded,
                                                            const ObjRef<Engine::Transform>& parent, bool parentGiven) {
    const auto refuse = [&key](const char* reason) {
        return AssetStore::CreateCompletedOperation<GameObject>(
            nullptr, *Utility::Text::Format("Cannot instantiate '{0}': {1}.", key, reason));
    };
    auto* loadedTemplate = dynamic_cast<GameObject*>(loaded.Result());
    if (loaded.Status() != OperationStatus::Succeeded || loadedTemplate == nullptr) {
        return refuse("it did not load as a template");
    }
    // An instance of a location that was unloaded meanwhile would be tracked under no table entry,
    // and no later unload could reach it.
    State& state = GetState();
    const auto current = state.m_LoadedAssets.find(key);
    // Finding the key is not enough: after an unload and a fresh load the entry exists but holds
    // another handle, and the instance would belong to the wrong load.
    if (!stored.IsValid() || current == state.m_LoadedAssets.end() || current->second.handle != stored) {
        return refuse("it was unloaded while it loaded");
    }
    if (parentGiven && !parent) {
        return refuse("its parent was destroyed while it loaded");
    }
    return AssetStore::CreateCompletedOperation<GameObject>(InstantiateInternal(key, *loadedTemplate, parent.Get()),
                                                            "");
}

// Creates the instance, gives it a tracker and lists it under its location, so that it can be
// counted and destroyed with the asset.
GameObject* AssetManager::InstantiateInternal(const std::string& key, GameObject& loadedAsset,
                                              Engine::Transform* parent) {
    GameObject* instance = Engine::Object::Instantiate(&loadedAsset, parent);
    // One destroyed by its own creation steps is none as well, and could take no tracker.
    if (instance == nullptr || instance->IsDestroyed()) {
        throw Engine::NullReferenceException(
            *Utility::Text::Format("Instantiated Object of type '{0}' is null.", GameObject::StaticType().FullName()));
    }
    // Every instance starts at the world's origin, unturned, whatever pose the template had.
    instance->GetTransform()->SetPosition(Engine::Vector3::zero());
    instance->GetTransform()->SetRotation(Engine::Quaternion::identity());
    MonoTracker* tracker = instance->AddComponent<MonoTracker>();
    tracker->SetKey(key);
    // This is how an instance destroyed elsewhere leaves the list.
    tracker->OnDestroyed += &AssetManager::TrackerDestroyed;
    auto& instances = GetState().m_InstantiatedObjects;
    auto [entry, added] = instances.try_emplace(key);
    if (added) {
        entry->second.reserve(20);
    }
    entry->second.emplace_back(instance);
    return instance;
}

// Takes a destroyed instance off its location's list. The entry stays even when the list becomes
// empty, so IsInstantiated can be true while InstantiatedCount is 0.
void AssetManager::TrackerDestroyed(MonoTracker* tracker) {
    auto& instances = GetState().m_InstantiatedObjects;
    const auto entry = instances.find(tracker->key());
    // Normal during DestroyAllInstances, which removes the entry before it destroys anything.
    if (entry == instances.end()) {
        return;
    }
    auto& list = entry->second;
    const GameObject* gone = tracker->GetGameObject();
    const auto found =
        std::find_if(list.begin(), list.end(), [gone](const ObjRef<GameObject>& obj) { return obj == gone; });
    if (found != list.end()) {
        list.erase(found);
    }
}

// Ends a location whatever its use count. Instances are destroyed before the handle is released,
// since they were made from the asset it holds.
void AssetManager::Unload(const Engine::NullableString& key) {
    // A copy, not a reference: the key may belong to something that is destroyed along the way,
    // and the text is still needed for the final event.
    const std::string location = RequireKey(key);
    State& state = GetState();
    OperationHandle handle;
    if (const auto loading = state.m_LoadingAssets.find(location); loading != state.m_LoadingAssets.end()) {
        handle = loading->second;
        // With the entry gone, LoadCompleted ignores this load's completion.
        state.m_LoadingAssets.erase(loading);
    } else if (const auto loaded = state.m_LoadedAssets.find(location); loaded != state.m_LoadedAssets.end()) {
        handle = loaded->second.handle;
        state.m_LoadedAssets.erase(loaded);
    } else {
        Engine::Console::LogWarning(std::string(kBaseErr) + "Cannot Unload RuntimeKey '" + location +
                                    "': It is not loading or loaded.");
        return;
    }
    state.m_UseCounts.erase(location);
    // Checked first because DestroyAllInstances warns about a location without instances.
    if (state.m_InstantiatedObjects.contains(location)) {
        DestroyAllInstances(location);
    }
    // Someone may have released it against the rule; a second release would raise.
    if (handle.IsValid()) {
        AssetStore::Release(handle);
    }
    // Raised last, so listeners find the location already out of the tables.
    state.m_OnAssetUnloaded.Invoke(location);
}

void AssetManager::DestroyAllInstances(const Engine::NullableString& key) {
    const std::string& location = RequireKey(key);
    auto& instances = GetState().m_InstantiatedObjects;
    const auto entry = instances.find(location);
    if (entry == instances.end()) {
        Engine::Console::LogWarning("AssetReference '" + location +
                                    "' has not been instantiated. 0 Instances destroyed.");
        return;
    }
    // The list is moved out and its entry erased first. Otherwise TrackerDestroyed could erase
    // elements from the list while the loop walks it.
    const std::vector<ObjRef<GameObject>> list = std::move(entry->second);
    instances.erase(entry);
    // Newest first, the reverse of creation.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        DestroyInternal(*it);
    }
}

void AssetManager::DestroyInternal(const ObjRef<GameObject>& obj) {
    // An instance that is already gone gives null and is skipped.
    if (GameObject* object = obj.Get()) {
        Engine::Object::Destroy(object);
    }
}

bool AssetManager::IsLoading(const Engine::NullableString& key) {
    return GetState().m_LoadingAssets.contains(RequireKey(key));
}

bool AssetManager::IsLoaded(const std::string& key) {
    return GetState().m_LoadedAssets.contains(key);
}

bool AssetManager::IsInstantiated(const Engine::NullableString& key) {
    return GetState().m_InstantiatedObjects.contains(RequireKey(key));
}

int AssetManager::InstantiatedCount(const Engine::NullableString& key) {
    const auto& instances = GetState().m_InstantiatedObjects;
    const auto entry = instances.find(RequireKey(key));
    return entry == instances.end() ? 0 : static_cast<int>(entry->second.size());
}

// The loaded entry's count comes first, then the separate one; null means that no use is recorded.
// The pointer survives a rehash but not the removal of its entry, so use it at once.
int* AssetManager::FindUseCount(const std::string& key) {
    State& state = GetState();
    if (const auto loaded = state.m_LoadedAssets.find(key); loaded != state.m_LoadedAssets.end()) {
        return &loaded->second.uses;
    }
    const auto count = state.m_UseCounts.find(key);
    return count == state.m_UseCounts.end() ? nullptr : &count->second;
}

// Starts no load. The location may be counted before it is loaded, and LoadCompleted picks the
// count up.
void AssetManager::AddUse(const Engine::NullableString& key) {
    const std::string& location = RequireKey(key);
    if (int* count = FindUseCount(location)) {
        ++*count;
    } else {
        GetState().m_UseCounts.emplace(location, 1);
    }
}

// Returns true when it called Unload. With a count of 2 it becomes 1 and the asset stays; with 1
// the next call unloads. A location without a recorded use goes straight to Unload as well.
bool AssetManager::GiveBackUse(const Engine::NullableString& key) {
    if (int* count = FindUseCount(RequireKey(key)); count != nullptr && *count > 1) {
        --*count;
        return false;
    }
    Unload(key);
    return true;
}

// 0 stands both for a loaded location nobody has counted and for an unknown one.
int AssetManager::UseCount(const Engine::NullableString& key) {
    const int* count = FindUseCount(RequireKey(key));
    return count == nullptr ? 0 : *count;
}

// Assigns into the same static object, so references from GetState stay valid. Tables, counts and
// event subscribers are replaced without going through Unload, and no unload event is raised.
void AssetManager::ResetForTests() {
    GetState() = State{};
}

} // namespace Corvane
