/*
 * Blocking loads for four fixed asset types, each in a callback form and a Sync form. The callback
 * form runs its Sync twin and passes the result on. The Sync form goes through the module's
 * LoadAsset template, which casts with dynamic_cast, so an asset that loads but is of another type
 * comes out as null, not as an exception. These calls take a use of the location like other loads,
 * to be given back with UnloadAsset.
 */
#include "corvane/modules/res/IResourceModuleExtension.h"

namespace Corvane {

void IResourceModuleExtension::LoadObject(IResourceModule& resource, const Engine::NullableString& assetPath,
                                          const Engine::Action<Engine::Object*>& callback) {
    // The load is the callback's argument, so it is finished, or has thrown, before the callback
    // is entered.
    callback(LoadObjectSync(resource, assetPath));
}

Engine::Object* IResourceModuleExtension::LoadObjectSync(IResourceModule& resource,
                                                         const Engine::NullableString& assetPath) {
    return resource.LoadAsset<Engine::Object>(assetPath);
}

void IResourceModuleExtension::LoadGameObject(IResourceModule& resource, const Engine::NullableString& assetPath,
                                              const Engine::Action<Engine::GameObject*>& callback) {
    callback(LoadGameObjectSync(resource, assetPath));
}

Engine::GameObject* IResourceModuleExtension::LoadGameObjectSync(IResourceModule& resource,
                                                                 const Engine::NullableString& assetPath) {
    // Asks for the asset through LoadAsset; the module's own LoadGameObject would make a tracked
    // instance instead.
    return resource.LoadAsset<Engine::GameObject>(assetPath);
}

void IResourceModuleExtension::LoadTextAsset(IResourceModule& resource, const Engine::NullableString& assetPath,
                                             const Engine::Action<Engine::TextAsset*>& callback) {
    callback(LoadTextAssetSync(resource, assetPath));
}

Engine::TextAsset* IResourceModuleExtension::LoadTextAssetSync(IResourceModule& resource,
                                                               const Engine::NullableString& assetPath) {
    return resource.LoadAsset<Engine::TextAsset>(assetPath);
}

void IResourceModuleExtension::LoadSprite(IResourceModule& resource, const Engine::NullableString& assetPath,
                                          const Engine::Action<Engine::Sprite*>& callback) {
    callback(LoadSpriteSync(resource, assetPath));
}

Engine::Sprite* IResourceModuleExtension::LoadSpriteSync(IResourceModule& resource,
                                                         const Engine::NullableString& assetPath) {
    return resource.LoadAsset<Engine::Sprite>(assetPath);
}

} // namespace Corvane
