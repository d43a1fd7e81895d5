/*
 * Declares the service that loads assets by location, with the result arriving as a return value,
 * a task, a callback or a handle. Set-up has an order: the instance root is assigned first,
 * because Initialize binds the cancellation token to that root's game object, and loads that
 * should carry the token start after that. The work that outlasts a call runs in static
 * coroutines, which receive the location, token and callbacks as arguments and so depend on no
 * field of the module.
 */
#pragma once

#include "corvane/modules/core/Module.h"
#include "corvane/modules/res/IResourceModule.h"
#include "engine/scene/ObjRef.h"

namespace Corvane {

// The resource service over AssetManager's tables. Listed first (priority 4); no per-frame hook;
// nothing to release at shutdown: locations stay loaded until they are given back.
class ResourceModule final : public Module, public IResourceModule {
    ENGINE_TYPE(ResourceModule)
public:
    int Priority() const override { return 4; }
    void OnInit() override {}
    void Shutdown() override {}

    Engine::Transform* InstanceRoot() const override { return m_InstanceRoot.Get(); }
    // Stores the reference and nothing else. The token stays bound to the earlier root until
    // Initialize is called again.
    void SetInstanceRoot(Engine::Transform* instanceRoot) override { m_InstanceRoot = instanceRoot; }
    const std::string& HostServerURL() const override { return m_HostServerURL; }
    void SetHostServerURL(std::string hostServerURL) override { m_HostServerURL = std::move(hostServerURL); }
    int AssetCapacity() const override { return m_AssetCapacity; }
    // Only records the number; ResourceModuleDriver passes its editor-set value, 64 by default.
    void SetAssetCapacity(int assetCapacity) override { m_AssetCapacity = assetCapacity; }
    // Binds the token to the instance root's game object; NullReferenceException without a root.
    void Initialize() override;
    // None until Initialize; a load reads it when it starts.
    const Engine::CancellationToken& CancellationToken() const noexcept { return m_CancellationToken; }

    using IResourceModule::LoadAsset;
    using IResourceModule::LoadAssetAsync;
    using IResourceModule::LoadAssetAsyncHandle;
    using IResourceModule::LoadAssetSyncHandle;

    // The using-declarations above are needed because an override hides every base overload of the
    // same name, including the LoadAsset<T> templates.
    Engine::Object* LoadAsset(const Engine::NullableString& location, const Engine::Type& type) override;
    void LoadAsset(const Engine::NullableString& location, std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                   Engine::Boxed userData = {}) override;
    Engine::OperationHandle LoadAssetAsyncHandle(const Engine::NullableString& location,
                                                 const Engine::Type& type) override;
    Engine::OperationHandle LoadAssetSyncHandle(const Engine::NullableString& path, const Engine::Type& type) override;
    // Takes its inputs by value, where the blocking form takes the location by reference, because
    // the load can outlast the caller's variables.
    Engine::Task<void> LoadAssetAsync(Engine::NullableString location,
                                      std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                                      Engine::Boxed userData = {}) override;
    Engine::Task<Engine::Object*> LoadAssetAsync(Engine::NullableString location, const Engine::Type& type) override;
    // Returns no task, so the callback is the caller's only way to learn the result.
    void LoadAssetAsync(Engine::NullableString location, const Engine::Type& type,
                        Engine::Action<Engine::Object*> callback) override;
    Engine::GameObject* LoadGameObject(const Engine::NullableString& location,
                                       Engine::Transform* parent = nullptr) override;
    // A default-constructed token is the same "none" value that the module's own token has before
    // Initialize.
    Engine::Task<Engine::GameObject*> LoadGameObjectAsync(Engine::NullableString location,
                                                          Engine::Transform* parent = nullptr,
                                                          Engine::CancellationToken cancellationToken = {}) override;
    void OnLowMemory() override {}
    // Works from the location, not the loaded object, so a caller has to keep the string it loaded
    // with.
    void UnloadAsset(const Engine::NullableString& location) override;
    void UnloadUnusedAssets() override;

protected:
    // The bool and the asset are separate results: test the return value before reading the out
    // parameter.
    bool TakeLoadedAsset(std::string_view location, const Engine::Type& type, Engine::Object*& asset) override;

private:
    // The coroutines take everything by value and touch no module: a module may be shut down and
    // freed while a load it started is still awaited.
    static Engine::Task<Engine::Object*> LoadAssetInternalAsync(Engine::NullableString location,
                                                                const Engine::Type* type,
                                                                Engine::CancellationToken cancellationToken);
    // The shared pointer copied into the coroutine keeps the callbacks alive until it ends, even
    // if the caller drops its own.
    static Engine::Task<void> LoadWithCallbacksAsync(Engine::NullableString location,
                                                     std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                                                     Engine::Boxed userData,
                                                     Engine::CancellationToken cancellationToken);
    // The type travels as a pointer, which copies no type data: the type object has to outlive the
    // load.
    static Engine::Task<void> LoadAndCallAsync(Engine::NullableString location, const Engine::Type* type,
                                               Engine::Action<Engine::Object*> callback,
                                               Engine::CancellationToken cancellationToken);
    // The one coroutine here without a cancellation token; it works from the handle it is given.
    static Engine::Task<void> InvokeProgress(Engine::NullableString location, Engine::OperationHandle assetHandle,
                                             LoadAssetUpdateCallback loadAssetUpdateCallback, Engine::Boxed userData);
    static Engine::Task<Engine::GameObject*> InstantiateAsync(Engine::NullableString location,
                                                              Engine::Transform* parent,
                                                              Engine::CancellationToken cancellationToken);
    // The shared handle of location, taking a use of it.
    static Engine::OperationHandle AcquireHandle(const Engine::NullableString& location, const Engine::Type& type);
    static Engine::AssetHandle<Engine::GameObject> AcquireInstance(const Engine::NullableString& location,
                                                                   Engine::Transform* parent);

    // Does not own the transform, which belongs to the scene and may be destroyed before the
    // module.
    Engine::ObjRef<Engine::Transform> m_InstanceRoot;
    // Loads already running hold their own copy, so replacing this one affects later loads only.
    Engine::CancellationToken m_CancellationToken;
    std::string m_HostServerURL;
    int m_AssetCapacity = 0;
};

} // namespace Corvane
