#pragma once

#include "corvane/modules/res/IResourceModule.h"
#include "engine/scene/MonoBehaviour.h"

#include <memory>
#include <string>

namespace Corvane {

// The launcher scene's binding of the resource module: in its start step it hands the module its
// own transform as instance root, the download host (empty), a cancellation token bound to its own
// game object, and its asset capacity. Its forwards answer an empty or null location themselves,
// except the blocking callback form; before the start step they raise NullReferenceException.
class ResourceModuleDriver final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(ResourceModuleDriver)
public:
    // Null for an empty or null location.
    template <class T>
    T* LoadAsset(const Engine::NullableString& location) {
        return location.IsNullOrEmpty() ? nullptr : Module().LoadAsset<T>(location);
    }
    void LoadAsset(const Engine::NullableString& location, std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                   Engine::Boxed userData = {});
    // Done at once, nothing called, for an empty or null location.
    Engine::Task<void> LoadAssetAsync(Engine::NullableString location,
                                      std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                                      Engine::Boxed userData);
    template <class T>
    void LoadAssetAsync(Engine::NullableString location, Engine::Action<T*> callback) {
        if (!location.IsNullOrEmpty()) {
            Module().LoadAssetAsync<T>(std::move(location), std::move(callback));
        }
    }
    // Null for an empty or null location; packageName is not used.
    template <class T>
    Engine::Task<T*> LoadAssetAsync(Engine::NullableString location, std::string packageName = "") {
        static_cast<void>(packageName);
        if (location.IsNullOrEmpty()) {
            return Engine::Task<T*>::FromResult(nullptr);
        }
        return Module().LoadAssetAsync<T>(std::move(location));
    }
    Engine::GameObject* LoadGameObject(const Engine::NullableString& location, Engine::Transform* parent = nullptr);
    Engine::Task<Engine::GameObject*> LoadGameObjectAsync(Engine::NullableString location,
                                                          Engine::Transform* parent = nullptr,
                                                          Engine::CancellationToken cancellationToken = {});

protected:
    void Start() override;

private:
    IResourceModule& Module() const;

    std::shared_ptr<IResourceModule> m_ResourceModule;
    // Editor-set.
    int m_AssetCapacity = 64;
};

} // namespace Corvane
