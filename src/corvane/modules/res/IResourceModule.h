#pragma once

#include "corvane/modules/res/LoadAssetCallbacks.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetReference.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/base/Boxed.h"
#include "engine/base/Delegate.h"
#include "engine/base/NullableString.h"
#include "engine/scene/GameObject.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Corvane {

// The framework's asset service. Assets are named by location, a project path such as
// "Assets/Res/DLL/HotFix.dll.bytes", and loaded blocking, awaited, with callbacks or
// fire-and-forget; a location's shared handle can be had; panel templates are loaded and
// instantiated. Every call that reaches the tables takes a use of its location, and UnloadAsset
// gives one back: a location goes with its last use, and is never released any other way. Awaited
// forms poll at the frame's update point under the module's token unless given one; cancelling ends
// the wait, never the load. The typed forms are templates over the virtual forms that take the type
// as a record.
class IResourceModule {
    ENGINE_TYPE(IResourceModule)
public:
    virtual ~IResourceModule() = default;

    virtual Engine::Transform* InstanceRoot() const = 0;
    virtual void SetInstanceRoot(Engine::Transform* instanceRoot) = 0;
    virtual const std::string& HostServerURL() const = 0;
    virtual void SetHostServerURL(std::string hostServerURL) = 0;
    virtual int AssetCapacity() const = 0;
    virtual void SetAssetCapacity(int assetCapacity) = 0;
    virtual void Initialize() = 0;

    // Blocking. GameFrameworkException "Asset name is invalid." for an empty or null location, and
    // "Failed to load asset at <location>." when it does not load.
    template <class T>
    T* LoadAsset(const Engine::NullableString& location) {
        return dynamic_cast<T*>(LoadAsset(location, Engine::TypeOf<T>()));
    }
    virtual Engine::Object* LoadAsset(const Engine::NullableString& location, const Engine::Type& type) = 0;
    // Blocking, answered through the callbacks (the duration is 0).
    virtual void LoadAsset(const Engine::NullableString& location,
                           std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                           Engine::Boxed userData = {}) = 0;
    template <class T>
    T* LoadAsset(const Engine::AssetReference& assetReference) {
        return LoadAsset<T>(assetReference.RuntimeKey());
    }
    template <class T>
    void LoadAsset(const Engine::AssetReference& assetReference,
                   std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks, Engine::Boxed userData = {}) {
        LoadAsset(assetReference.RuntimeKey(), std::move(loadAssetCallbacks), std::move(userData));
    }

    // The shared handle, possibly still loading. The caller reads it and never releases it.
    template <class T>
    Engine::AssetHandle<T> LoadAssetAsyncHandle(const Engine::NullableString& location) {
        return LoadAssetAsyncHandle(location, Engine::TypeOf<T>()).template Convert<T>();
    }
    virtual Engine::OperationHandle LoadAssetAsyncHandle(const Engine::NullableString& location,
                                                         const Engine::Type& type) = 0;
    // The shared handle, waited for: done, succeeded or failed.
    template <class T>
    Engine::AssetHandle<T> LoadAssetSyncHandle(const Engine::NullableString& path) {
        return LoadAssetSyncHandle(path, Engine::TypeOf<T>()).template Convert<T>();
    }
    virtual Engine::OperationHandle LoadAssetSyncHandle(const Engine::NullableString& path,
                                                        const Engine::Type& type) = 0;

    // The reference's runtime key serves as the location; the callback form loads an engine object
    // whatever T is.
    template <class T>
    Engine::Task<void> LoadAssetAsync(const Engine::AssetReference& assetReference,
                                      std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                                      Engine::Boxed userData = {}) {
        return LoadAssetAsync(Engine::NullableString(assetReference.RuntimeKey()), std::move(loadAssetCallbacks),
                              std::move(userData));
    }
    template <class T>
    Engine::Task<T*> LoadAssetAsync(const Engine::AssetReference& assetReference) {
        return LoadAssetAsync<T>(Engine::NullableString(assetReference.RuntimeKey()));
    }
    template <class T>
    void LoadAssetAsync(const Engine::AssetReference& assetReference, Engine::Action<T*> callback) {
        LoadAssetAsync<T>(Engine::NullableString(assetReference.RuntimeKey()), std::move(callback));
    }

    // Awaitable, answered through the callbacks with the scaled time the answer took. An empty or
    // null location, or no callbacks, fail the task.
    virtual Engine::Task<void> LoadAssetAsync(Engine::NullableString location,
                                              std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                                              Engine::Boxed userData = {}) = 0;
    // Awaitable. The location is not tested: an empty one is loaded, and fails, like any other. A
    // location loaded as T already is answered by a task completed at once, with no copy of the
    // location and no coroutine.
    template <class T, class Location>
    requires std::constructible_from<Engine::NullableString, Location&&> Engine::Task<T*>
    LoadAssetAsync(Location&& location) {
        if (const std::optional<std::string_view> key = KeyOf(location)) {
            if (Engine::Object* asset = nullptr; TakeLoadedAsset(*key, Engine::TypeOf<T>(), asset)) {
                return Engine::Task<T*>::FromResult(dynamic_cast<T*>(asset));
            }
        }
        return Typed<T>(LoadAssetAsync(Engine::NullableString(std::forward<Location>(location)), Engine::TypeOf<T>()));
    }
    virtual Engine::Task<Engine::Object*> LoadAssetAsync(Engine::NullableString location, const Engine::Type& type) = 0;
    // Fire-and-forget: callback gets the asset (at once, within the call, for a loaded location;
    // null for a cached failure). A failure of a fresh load, or of callback, is logged instead.
    template <class T>
    void LoadAssetAsync(Engine::NullableString location, Engine::Action<T*> callback) {
        Engine::Action<Engine::Object*> untyped;
        if (callback) {
            untyped = [callback = std::move(callback)](Engine::Object* asset) {
                callback(dynamic_cast<T*>(asset));
            };
        }
        LoadAssetAsync(std::move(location), Engine::TypeOf<T>(), std::move(untyped));
    }
    virtual void LoadAssetAsync(Engine::NullableString location, const Engine::Type& type,
                                Engine::Action<Engine::Object*> callback) = 0;

    // A new tracked instance of the template at location, under parent; UnloadAsset(location)
    // destroys it. GameFrameworkException "Failed to load GameObject at <location>." when there is
    // none.
    virtual Engine::GameObject* LoadGameObject(const Engine::NullableString& location,
                                               Engine::Transform* parent = nullptr) = 0;
    // The same awaited, under cancellationToken, or the module's when it can never be cancelled.
    virtual Engine::Task<Engine::GameObject*> LoadGameObjectAsync(Engine::NullableString location,
                                                                  Engine::Transform* parent = nullptr,
                                                                  Engine::CancellationToken cancellationToken = {}) = 0;

    virtual void OnLowMemory() = 0;
    // Gives one use of location back; the last one unloads it (instances destroyed, handle released).
    virtual void UnloadAsset(const Engine::NullableString& location) = 0;
    // Forgets the store's locators, so that no location outside the tables loads any more, and asks
    // the engine to sweep unused assets.
    virtual void UnloadUnusedAssets() = 0;

protected:
    // The awaited load's answer for a location loaded as exactly `type`, successfully, when the wait
    // would not be cancelled: takes a use of it and gives its asset. False, taking nothing, for
    // everything else, which the awaited load then answers.
    virtual bool TakeLoadedAsset(std::string_view location, const Engine::Type& type, Engine::Object*& asset) {
        return false;
    }

private:
    static std::optional<std::string_view> KeyOf(const std::string& location) { return location; }
    static std::optional<std::string_view> KeyOf(std::string_view location) { return location; }
    static std::optional<std::string_view> KeyOf(const char* location) {
        return location == nullptr ? std::nullopt : std::optional<std::string_view>(location);
    }
    static std::optional<std::string_view> KeyOf(const Engine::NullableString& location) {
        return location.IsNull() ? std::nullopt : std::optional<std::string_view>(location.Value());
    }
    static std::optional<std::string_view> KeyOf(std::nullptr_t) { return std::nullopt; }

    template <class T>
    static Engine::Task<T*> Typed(Engine::Task<Engine::Object*> load) {
        co_return dynamic_cast<T*>(co_await std::move(load));
    }
};

} // namespace Corvane
