#pragma once

#include "corvane/modules/res/IResourceModule.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"

namespace Corvane {

// Typed blocking loads on a resource module. The callback forms call back within the call; a failed
// load raises and calls nothing. The game-object forms answer the template itself, not an instance.
class IResourceModuleExtension {
public:
    static void LoadObject(IResourceModule& resource, const Engine::NullableString& assetPath,
                           const Engine::Action<Engine::Object*>& callback);
    static Engine::Object* LoadObjectSync(IResourceModule& resource, const Engine::NullableString& assetPath);
    static void LoadGameObject(IResourceModule& resource, const Engine::NullableString& assetPath,
                               const Engine::Action<Engine::GameObject*>& callback);
    static Engine::GameObject* LoadGameObjectSync(IResourceModule& resource, const Engine::NullableString& assetPath);
    static void LoadTextAsset(IResourceModule& resource, const Engine::NullableString& assetPath,
                              const Engine::Action<Engine::TextAsset*>& callback);
    static Engine::TextAsset* LoadTextAssetSync(IResourceModule& resource, const Engine::NullableString& assetPath);
    static void LoadSprite(IResourceModule& resource, const Engine::NullableString& assetPath,
                           const Engine::Action<Engine::Sprite*>& callback);
    static Engine::Sprite* LoadSpriteSync(IResourceModule& resource, const Engine::NullableString& assetPath);
};

} // namespace Corvane
