/*
 * Connects the resource module to the launcher scene and forwards load requests to it. Start looks
 * the module up and configures it; until then the cached pointer is null. The forwards reach the
 * module through Module(), which turns a null pointer into an exception, and most of them answer
 * an empty location before getting that far.
 */
#include "corvane/modules/res/ResourceModuleDriver.h"

#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/modules/settings/SettingsUtils.h"
#include "engine/scene/FieldTable.h"

namespace Corvane {

// Registers the capacity as a named field, which is how an editor-set value can replace the
// default of 64.
ENGINE_DEFINE_TYPE(ResourceModuleDriver, Engine::Type::Class<ResourceModuleDriver>("Corvane", "ResourceModuleDriver")
                                             .Base<Engine::MonoBehaviour>()
                                             .Creates<Engine::Component>()
                                             .Attribute(Engine::FieldTable::For<ResourceModuleDriver>().Add(
                                                 "m_AssetCapacity", &ResourceModuleDriver::m_AssetCapacity)))

void ResourceModuleDriver::Start() {
    m_ResourceModule = ModuleSystem::GetModule<IResourceModule>();
    // Without a registered module the component stays unbound, and later forwards throw in
    // Module().
    if (m_ResourceModule == nullptr) {
        return;
    }
    // Must precede Initialize, which binds the cancellation token to this transform's game object
    // and throws without a root.
    m_ResourceModule->SetInstanceRoot(GetTransform());
    m_ResourceModule->SetHostServerURL(SettingsUtils::GetResDownloadPath(""));
    m_ResourceModule->Initialize();
    m_ResourceModule->SetAssetCapacity(m_AssetCapacity);
}

IResourceModule& ResourceModuleDriver::Module() const {
    if (m_ResourceModule == nullptr) {
        throw Engine::NullReferenceException();
    }
    return *m_ResourceModule;
}

void ResourceModuleDriver::LoadAsset(const Engine::NullableString& location,
                                     std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                                     Engine::Boxed userData) {
    // The location is passed on unchecked, so an empty one reaches the module and needs a bound
    // module too.
    Module().LoadAsset(location, std::move(loadAssetCallbacks), std::move(userData));
}

Engine::Task<void> ResourceModuleDriver::LoadAssetAsync(Engine::NullableString location,
                                                        std::shared_ptr<const LoadAssetCallbacks> loadAssetCallbacks,
                                                        Engine::Boxed userData) {
    // Tested before Module() is called, so an empty location completes quietly even when no module
    // is bound.
    if (location.IsNullOrEmpty()) {
        return Engine::Task<void>::CompletedTask();
    }
    return Module().LoadAssetAsync(std::move(location), std::move(loadAssetCallbacks), std::move(userData));
}

Engine::GameObject* ResourceModuleDriver::LoadGameObject(const Engine::NullableString& location,
                                                         Engine::Transform* parent) {
    // The conditional skips Module() for an empty location, so that case gives null and cannot
    // throw.
    return location.IsNullOrEmpty() ? nullptr : Module().LoadGameObject(location, parent);
}

Engine::Task<Engine::GameObject*>
ResourceModuleDriver::LoadGameObjectAsync(Engine::NullableString location, Engine::Transform* parent,
                                          Engine::CancellationToken cancellationToken) {
    if (location.IsNullOrEmpty()) {
        return Engine::Task<Engine::GameObject*>::FromResult(nullptr);
    }
    return Module().LoadGameObjectAsync(std::move(location), parent, std::move(cancellationToken));
}

} // namespace Corvane
