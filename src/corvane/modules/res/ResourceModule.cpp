/*
 * Turns asset and instance requests into handles from AssetManager, waits for them, and then
 * returns the result, raises or calls back. Each request that gets a handle also counts one use of
 * its location, which UnloadAsset gives back later; the tables and counts themselves live in
 * AssetManager. The public awaited forms are thin wrappers that hand a copy of a cancellation
 * token to a coroutine doing the work. Initialize needs the instance root to be set first, because
 * the module's token is tied to that root's game object.
 */
#include "corvane/modules/res/ResourceModule.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/res/AssetManager.h"
#include "corvane/utils/Utility.h"
#include "engine/assets/AssetHandleAwaiter.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Resources.h"
#include "engine/async/DestroyTokens.h"
#include "engine/async/WaitUntilAwaiter.h"
#include "engine/base/Console.h"
#include "engine/loop/Time.h"

#include <exception>

namespace Corvane {

ENGINE_DEFINE_TYPE(ResourceModule, Engine::Type::Class<ResourceModule>("Corvane", "ResourceModule")
                                       .Base<Module>()
                                       .Base<IResourceModule>()
                                       .Creates<Module>())

using Engine::AssetHandle;
using Engine::GameObject;
using Engine::NullableString;
using Engine::Object;
using Engine::OperationHandle;
using Utils::Utility;

namespace {

void RequireLocation(const NullableString& location) {
    if (location.IsNullOrEmpty()) {
        throw GameFrameworkException("Asset name is invalid.");
    }
}

// The result is tested as well as the status: a location first loaded as another type can report
// success and still carry no asset of the type asked for.
bool Loaded(const OperationHandle& handle) {
    return handle.Status() == Engine::OperationStatus::Succeeded && handle.Result() != nullptr;
}

// Dereferences location, which must not be null; callers come here only after AcquireHandle, where
// a null key is refused. An empty location gives "Failed to load asset at .".
std::string FailedToLoadAsset(const NullableString& location) {
    return "Failed to load asset at " + *location + ".";
}

// A callback-style load that failed: the failure callback hears it, or, without one, the caller.
void ReportFailure(const NullableString& location, const LoadAssetCallbacks& loadAssetCallbacks,
                   const Engine::Boxed& userData) {
    const std::string message = *Utility::Text::Format("Can not load asset '{0}'.", location);
    // Thrown from the blocking form, this reaches the caller directly; from the awaited form, it
    // fails the task.
    if (!loadAssetCallbacks.LoadAssetFailureCallback()) {
        throw GameFrameworkException(message);
    }
    loadAssetCallbacks.LoadAssetFailureCallback()(*location, LoadResourceStatus::NotReady, message, userData);
}

// Answers whether it reported the end (1).
bool ReportProgress(const std::string& location, const OperationHandle& handle, const LoadAssetUpdateCallback& callback,
                    const Engine::Boxed& userData) {
    // Validity is tested first, so a handle that is no longer valid is not asked for its state and
    // ends the reports as a finished load does. A load at 0.4 reports 0.4 and answers false, which
    // keeps the wait polling.
    if (!handle.IsValid() || handle.IsDone()) {
        callback(location, 1.0f, userData);
        return true;
    }
    callback(location, handle.PercentComplete(), userData);
    return false;
}

} // namespace

void ResourceModule::Initialize() {
    Engine::Transform* root = m_InstanceRoot.Get();
    if (root == nullptr) {
        throw Engine::NullReferenceException();
    }
    // Waits copy this token when they start, so running Initialize again with another root affects
    // later calls only.
    m_CancellationToken = Engine::GetCancellationTokenOnDestroy(root->GetGameObject());
}

OperationHandle ResourceModule::AcquireHandle(const NullableString& location, const Engine::Type& type) {
    OperationHandle handle;
    // The answer is ignored because callers wait on the handle or pass it on, whether the load was
    // done, in flight or started just now.
    AssetManager::TryGetOrLoadObjectAsync(location, type, handle);
    // Counted after the lookup, so a lookup that throws, as for a null key, leaves no use behind.
    // Two requests for one location share a load and bring the count to 2; the first UnloadAsset
    // leaves 1 and the second unloads.
    AssetManager::AddUse(location);
    return handle;
}

AssetHandle<GameObject> ResourceModule::AcquireInstance(const NullableString& location, Engine::Transform* parent) {
    AssetHandle<GameObject> operation;
    AssetManager::TryInstantiateOrLoadAsync(location, parent, operation);
    // The use belongs to the template's location, not to the instance. After two calls there are
    // two instances and a count of 2: one UnloadAsset destroys neither, the second destroys both.
    AssetManager::AddUse(location);
    return operation;
}

Object* ResourceModule::LoadAsset(const NullableString& location, const Engine::Type& type) {
    RequireLocation(location);
    const OperationHandle handle = AcquireHandle(location, type);
    handle.WaitForCompletion();
    if (!Loaded(handle)) {
        // The use taken above stays counted, and the failed load stays in the table, so a later
        // call gets the same failure until UnloadAsset has given the uses back.
        throw GameFrameworkException(FailedToLoadAsset(location));
    }
    return handle.Result();
}

void ResourceModule::LoadAsset(const NullableString& location,
                               std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks, Engine::Boxed userData) {
    RequireLocation(location);
    if (loadAssetCallbacks == nullptr) {
        throw GameFrameworkException("Load asset callbacks is invalid.");
    }
    // The callbacks receive a plain Object, so that type is requested; if this is the location's
    // first request, it also fixes the type of the shared load.
    const OperationHandle handle = AcquireHandle(location, Object::StaticType());
    handle.WaitForCompletion();
    if (!Loaded(handle)) {
        ReportFailure(location, *loadAssetCallbacks, userData);
        return;
    }
    loadAssetCallbacks->LoadAssetSuccessCallback()(*location, handle.Result(), 0.0f, userData);
}

OperationHandle ResourceModule::LoadAssetAsyncHandle(const NullableString& location, const Engine::Type& type) {
    return AcquireHandle(location, type);
}

OperationHandle ResourceModule::LoadAssetSyncHandle(const NullableString& path, const Engine::Type& type) {
    const OperationHandle handle = AcquireHandle(path, type);
    handle.WaitForCompletion();
    return handle;
}

// Not a coroutine itself: bad arguments come back as a failed task instead of a throw from the
// call, and before any use is taken.
Engine::Task<void> ResourceModule::LoadAssetAsync(NullableString location,
                                                  std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                                                  Engine::Boxed userData) {
    if (location.IsNullOrEmpty()) {
        return Engine::Task<void>::FromException(
            std::make_exception_ptr(GameFrameworkException("Asset name is invalid.")));
    }
    if (loadAssetCallbacks == nullptr) {
        return Engine::Task<void>::FromException(
            std::make_exception_ptr(GameFrameworkException("Load asset callbacks is invalid.")));
    }
    return LoadWithCallbacksAsync(std::move(location), std::move(loadAssetCallbacks), std::move(userData),
                                  m_CancellationToken);
}

Engine::Task<void> ResourceModule::LoadWithCallbacksAsync(NullableString location,
                                                          std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                                                          Engine::Boxed userData,
                                                          Engine::CancellationToken cancellationToken) {
    // Read before the handle is acquired, so the duration includes starting the load: a request at
    // 10.0 answered at 12.5 reports 2.5.
    const float start = Engine::Time::time();
    const OperationHandle handle = AcquireHandle(location, Object::StaticType());
    if (loadAssetCallbacks->LoadAssetUpdateCallback()) {
        InvokeProgress(location, handle, loadAssetCallbacks->LoadAssetUpdateCallback(), userData).Forget();
    }
    co_await Engine::WaitForCompletionAsync(handle, cancellationToken);
    if (!Loaded(handle)) {
        ReportFailure(location, *loadAssetCallbacks, userData);
        co_return;
    }
    loadAssetCallbacks->LoadAssetSuccessCallback()(*location, handle.Result(), Engine::Time::time() - start, userData);
}

// Reports once when it starts and at every update point after, until the load is over; the last
// report is 1, even for a failure. Registered before the load's own wait, it reports that 1 first.
Engine::Task<void> ResourceModule::InvokeProgress(NullableString location, OperationHandle assetHandle,
                                                  LoadAssetUpdateCallback loadAssetUpdateCallback,
                                                  Engine::Boxed userData) {
    RequireLocation(location);
    try {
        // No token is passed, so cancelling the load's own wait does not stop the reports. The
        // lambda can capture by reference because the parameters live in this coroutine's frame
        // for as long as the wait lasts. A standard exception from the callback ends the reports
        // and is logged, while the load goes on.
        co_await Engine::WaitUntil(
            [&] { return ReportProgress(*location, assetHandle, loadAssetUpdateCallback, userData); });
    } catch (const std::exception& error) {
        Engine::Console::LogError(std::string("Progress update failed: ") + error.what());
    }
}

Engine::Task<Object*> ResourceModule::LoadAssetAsync(NullableString location, const Engine::Type& type) {
    // Only the address of type enters the coroutine, so the record must outlive the task.
    return LoadAssetInternalAsync(std::move(location), &type, m_CancellationToken);
}

// The token is tested before AssetManager is asked because a hit takes a use; refusing the hit
// afterwards would let the awaited load that follows count a second one.
bool ResourceModule::TakeLoadedAsset(std::string_view location, const Engine::Type& type, Object*& asset) {
    // A cancelled token ends even the wait for a loaded location.
    return !m_CancellationToken.IsCancellationRequested() && AssetManager::TryTakeLoadedObject(location, type, asset);
}

Engine::Task<Object*> ResourceModule::LoadAssetInternalAsync(NullableString location, const Engine::Type* type,
                                                             Engine::CancellationToken cancellationToken) {
    // The use is taken before the wait and kept if the wait is cancelled or the load fails, so
    // such a call still owes an UnloadAsset.
    const OperationHandle handle = AcquireHandle(location, *type);
    co_await Engine::WaitForCompletionAsync(handle, cancellationToken);
    if (!Loaded(handle)) {
        throw GameFrameworkException(FailedToLoadAsset(location));
    }
    co_return handle.Result();
}

void ResourceModule::LoadAssetAsync(NullableString location, const Engine::Type& type,
                                    Engine::Action<Object*> callback) {
    Object* loaded = nullptr;
    if (AssetManager::TryGetObjectSync(location, type, loaded)) {
        // Counted before callback runs, so a callback that unloads location gives back a use that
        // already exists. A cached failure is counted too.
        AssetManager::AddUse(location);
        if (callback) {
            callback(loaded);
        }
        return;
    }
    LoadAndCallAsync(std::move(location), &type, std::move(callback), m_CancellationToken).Forget();
}

Engine::Task<void> ResourceModule::LoadAndCallAsync(NullableString location, const Engine::Type* type,
                                                    Engine::Action<Object*> callback,
                                                    Engine::CancellationToken cancellationToken) {
    // The task is forgotten by its starter, so a failure has nobody to reach and is logged here;
    // callback is then not called for a failed load.
    try {
        Object* asset = co_await LoadAssetInternalAsync(location, type, cancellationToken);
        if (callback) {
            callback(asset);
        }
    } catch (const std::exception& error) {
        Engine::Console::LogError(std::string("Load asset failed: ") + error.what());
    }
}

GameObject* ResourceModule::LoadGameObject(const NullableString& location, Engine::Transform* parent) {
    const AssetHandle<GameObject> operation = AcquireInstance(location, parent);
    operation.WaitForCompletion();
    if (!Loaded(operation)) {
        throw GameFrameworkException("Failed to load GameObject at " + *location + ".");
    }
    return operation.Result();
}

Engine::Task<GameObject*> ResourceModule::LoadGameObjectAsync(NullableString location, Engine::Transform* parent,
                                                              Engine::CancellationToken cancellationToken) {
    // A default token can never be cancelled, so a call that passes none waits under the module's
    // token. A caller's own token replaces the module's and is not combined with it.
    return InstantiateAsync(std::move(location), parent,
                            cancellationToken.CanBeCanceled() ? std::move(cancellationToken) : m_CancellationToken);
}

Engine::Task<GameObject*> ResourceModule::InstantiateAsync(NullableString location, Engine::Transform* parent,
                                                           Engine::CancellationToken cancellationToken) {
    const AssetHandle<GameObject> operation = AcquireInstance(location, parent);
    co_await Engine::WaitForCompletionAsync(operation, cancellationToken);
    if (!Loaded(operation)) {
        throw GameFrameworkException("Failed to load GameObject at " + *location + ".");
    }
    co_return operation.Result();
}

void ResourceModule::UnloadAsset(const NullableString& location) {
    AssetManager::GiveBackUse(location);
}

void ResourceModule::UnloadUnusedAssets() {
    // No use is given back here, so locations in AssetManager's tables keep their counts and still
    // need their UnloadAsset calls.
    Engine::AssetStore::ClearResourceLocators();
    Engine::Resources::UnloadUnusedAssets();
}

} // namespace Corvane
