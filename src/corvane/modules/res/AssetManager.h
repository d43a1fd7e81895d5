#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/base/Event.h"
#include "engine/base/NullableString.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <concepts>
#include <string>
#include <string_view>

namespace Corvane {

class MonoTracker;

// The resource module's core: one load handle of the asset store per location, shared by every
// user of the location, in two tables (loading and loaded, a failed load staying loaded until it is
// unloaded); instances of loaded templates tracked per location; and the count of uses of each
// location, which decides when a give-back unloads it. A null key is a usage error
// (ArgumentNullException). Main thread only.
class AssetManager {
public:
    using DelegateAssetLoaded = Engine::Delegate<void(std::string key, Engine::OperationHandle handle)>;
    using DelegateAssetUnloaded = Engine::Delegate<void(std::string runtimeKey)>;

    // Raised when a load this class started completes, successfully or not.
    static Engine::Event<std::string, Engine::OperationHandle>& OnAssetLoaded();
    // Raised after a location's handle was released.
    static Engine::Event<std::string>& OnAssetUnloaded();

    // The shared load of key as a handle of T: true when key is loaded (the handle is done), false
    // when its load is in flight or was started now. The first request of a location decides the
    // type of its load; a request for another type gets an operation of its own that reports the
    // shared load's outcome, with the asset when it is a T.
    template <class T>
    static bool TryGetOrLoadObjectAsync(const Engine::NullableString& key, Engine::AssetHandle<T>& handle) {
        Engine::OperationHandle untyped;
        const bool loaded = TryGetOrLoadObjectAsync(key, Engine::TypeOf<T>(), untyped);
        handle = untyped.Convert<T>();
        return loaded;
    }
    static bool TryGetOrLoadObjectAsync(const Engine::NullableString& key, const Engine::Type& type,
                                        Engine::OperationHandle& handle);

    // True and the asset (null for a failed load) when key is loaded; never starts a load.
    // InvalidCastException when the location was loaded as another type.
    template <class T>
    static bool TryGetObjectSync(const Engine::NullableString& key, T*& result) {
        Engine::Object* asset = nullptr;
        const bool loaded = TryGetObjectSync(key, Engine::TypeOf<T>(), asset);
        result = dynamic_cast<T*>(asset);
        return loaded;
    }
    static bool TryGetObjectSync(const Engine::NullableString& key, const Engine::Type& type, Engine::Object*& result);

    // True, a use taken and the asset, when key is loaded as exactly `type` and succeeded with an
    // asset; false, and nothing taken, otherwise. One lookup, by view: the hit of an awaited load.
    static bool TryTakeLoadedObject(std::string_view key, const Engine::Type& type, Engine::Object*& result);

    // True and the loaded template's component T when key is loaded; never starts a load.
    // ConversionException when the asset is no template or has no T.
    template <class T>
    requires std::derived_from<T, Engine::Component>
    static bool TryGetComponentSync(const Engine::NullableString& key, T*& result) {
        Engine::Component* component = nullptr;
        const bool loaded = TryGetComponentSync(key, Engine::TypeOf<T>(), component);
        result = dynamic_cast<T*>(component);
        return loaded;
    }
    static bool TryGetComponentSync(const Engine::NullableString& key, const Engine::Type& type,
                                    Engine::Component*& result);

    // An operation that yields a new tracked instance of the template at key, under parent (the
    // active scene's top when null). True when the template was loaded already: the instance then
    // exists on return, or the operation reports the template's failure. The instance is made at
    // the template's origin: this engine's transforms carry no placement.
    static bool TryInstantiateOrLoadAsync(const Engine::NullableString& key, Engine::Transform* parent,
                                          Engine::AssetHandle<Engine::GameObject>& handle);

    // Takes key out of its table, destroys its instances, releases its handle and raises
    // OnAssetUnloaded; a key in neither table only gets a warning.
    static void Unload(const Engine::NullableString& key);
    // Destroys every tracked instance of key, last made first, and forgets its list.
    static void DestroyAllInstances(const Engine::NullableString& key);
    static bool IsLoading(const Engine::NullableString& key);
    // key has a list of instances, possibly empty.
    static bool IsInstantiated(const Engine::NullableString& key);
    static int InstantiatedCount(const Engine::NullableString& key);

    // The count of uses of the release rule: each use a service call takes of key, and each use
    // given back. The give-back that brings the count to 0, or finds it at 0 already, unloads key;
    // answers whether it did. An unload by any road forgets the count.
    static void AddUse(const Engine::NullableString& key);
    static bool GiveBackUse(const Engine::NullableString& key);
    static int UseCount(const Engine::NullableString& key);

    // Forgets the tables, the counts and the handlers of both events; releases nothing.
    static void ResetForTests();

private:
    static constexpr std::string_view kBaseErr = "<color=#ffa500>AssetManager Error:</color> ";

    struct State;
    static State& GetState();

    static const std::string& RequireKey(const Engine::NullableString& key);
    static void LoadCompleted(const std::string& key, const Engine::OperationHandle& handle);
    static Engine::OperationHandle Substitute(const Engine::OperationHandle& stored, const Engine::Type& type);
    static Engine::AssetHandle<Engine::GameObject>
    InstantiateWhenLoaded(const std::string& key, const Engine::OperationHandle& stored,
                          const Engine::OperationHandle& loaded, const Engine::ObjRef<Engine::Transform>& parent,
                          bool parentGiven);
    static Engine::GameObject* InstantiateInternal(const std::string& key, Engine::GameObject& loadedAsset,
                                                   Engine::Transform* parent);
    static void TrackerDestroyed(MonoTracker* tracker);
    static void DestroyInternal(const Engine::ObjRef<Engine::GameObject>& obj);
    static bool IsLoaded(const std::string& key);
    // The use count of key, loaded or not; null when it has none.
    static int* FindUseCount(const std::string& key);
};

} // namespace Corvane
