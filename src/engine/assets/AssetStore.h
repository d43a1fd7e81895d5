#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/IResourceLocator.h"
#include "engine/assets/LocationsHandle.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// The addressable asset store: assets named by keys, found by the locators added to it and loaded
// by the providers of the locations they answer. Every load is an operation of its own (sharing one
// per key is its users' business). A fresh load never completes inside the call that starts it: it
// completes at the store's step in the early update of a later frame, its Completed handlers in the
// order they were added, or inside a WaitForCompletion. Due operations complete in the order they
// started. Main thread only.
class AssetStore {
public:
    // A load of the asset key names, as type. It fails when no locator knows key, when the provider
    // fails, or when the asset is no type.
    static OperationHandle LoadAssetAsync(std::string key, const Type& type);
    template <class T>
    static AssetHandle<T> LoadAssetAsync(std::string key) {
        return AssetHandle<T>(LoadAssetAsync(std::move(key), TypeOf<T>()).Operation());
    }
    template <class T>
    static AssetHandle<T> LoadAssetAsync(const AssetReference& reference) {
        return LoadAssetAsync<T>(reference.RuntimeKey());
    }

    // The locations key names, whatever their type. The query fails (no list) for an empty key.
    static LocationsHandle LoadResourceLocationsAsync(std::string key);

    // An operation that is done already: succeeded exactly when errorText is empty.
    static OperationHandle CreateCompletedOperation(Object* result, std::string errorText, const Type& type);
    template <class T>
    static AssetHandle<T> CreateCompletedOperation(T* result, std::string errorText) {
        return AssetHandle<T>(CreateCompletedOperation(result, std::move(errorText), TypeOf<T>()).Operation());
    }

    // An operation that runs chain once dependency is done, succeeded or failed, and then completes
    // as the operation chain answered. A chain that throws, or answers an empty handle or one of
    // another type, fails the operation.
    using ChainFunction = std::function<OperationHandle(const OperationHandle& dependency)>;
    static OperationHandle CreateChainOperation(const OperationHandle& dependency, const Type& type,
                                                ChainFunction chain);
    template <class T>
    static AssetHandle<T> CreateChainOperation(const OperationHandle& dependency,
                                               std::function<AssetHandle<T>(const OperationHandle&)> chain) {
        return AssetHandle<T>(
            CreateChainOperation(dependency, TypeOf<T>(), [chain = std::move(chain)](const OperationHandle& done) {
                return OperationHandle(chain(done));
            }).Operation());
    }

    // The store's own count of users of an operation. InvalidOperationException for a handle that
    // is not valid.
    static void Acquire(const OperationHandle& handle);
    static void Release(const OperationHandle& handle);

    // Locators are asked in the order they were added.
    static void AddResourceLocator(std::shared_ptr<IResourceLocator> locator);
    // Forgets every locator: from then on no key can be located until one is added again.
    static void ClearResourceLocators();

    // What tests and benchmarks look at: loads started for key, loads of key released to 0, and
    // the loads and location queries not yet released.
    static int LoadCount(const std::string& key);
    static int ReleaseCount(const std::string& key);
    static int OpenRequestCount();
    // The store's steps run so far; the clock of latencies and percentages.
    static long StepCount();

    // Forgets every locator, operation in flight and count; the store's frame step stays installed.
    static void ResetForTests();

private:
    struct State;
    static State& GetState();

    // The store's step of the frame loop.
    static void Update();
    static std::vector<ResourceLocation> Locate(const std::string& key);
    static void Schedule(std::shared_ptr<AssetOperation> operation, int latencyFrames);
    static AssetOperation& RequireValid(const OperationHandle& handle, const char* what);
};

} // namespace Engine
