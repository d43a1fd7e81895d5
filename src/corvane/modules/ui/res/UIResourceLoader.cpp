/*
 * Forwards blocking and awaited panel loads to the resource module, which the constructor looks up
 * once and the loader then holds for life.
 */
#include "corvane/modules/ui/res/UIResourceLoader.h"

#include "corvane/modules/core/ModuleSystem.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(UIResourceLoader,
                   Engine::Type::Class<UIResourceLoader>("Corvane", "UIResourceLoader").Base<IUIResourceLoader>())

UIResourceLoader::UIResourceLoader() : m_ResourceLoaderImp(ModuleSystem::GetModule<IResourceModule>()) {}

Engine::GameObject* UIResourceLoader::LoadGameObject(const std::string& location, Engine::Transform* parent) {
    return m_ResourceLoaderImp->LoadGameObject(location, parent);
}

// As a coroutine it owns its location and token, so the caller's may go away during the wait; the
// parent is held only as a bare pointer.
Engine::Task<Engine::GameObject*> UIResourceLoader::LoadGameObjectAsync(std::string location, Engine::Transform* parent,
                                                                        Engine::CancellationToken cancellationToken) {
    co_return co_await m_ResourceLoaderImp->LoadGameObjectAsync(std::move(location), parent,
                                                                std::move(cancellationToken));
}

} // namespace Corvane
