#pragma once

#include "corvane/modules/res/IResourceModule.h"
#include "corvane/modules/ui/res/IUIResourceLoader.h"

#include <memory>

namespace Corvane {

// Panels through the resource module, its failures passed on as they come.
class UIResourceLoader final : public IUIResourceLoader {
    ENGINE_TYPE(UIResourceLoader)
public:
    // Resolves the resource module.
    UIResourceLoader();

    Engine::GameObject* LoadGameObject(const std::string& location, Engine::Transform* parent = nullptr) override;
    Engine::Task<Engine::GameObject*> LoadGameObjectAsync(std::string location, Engine::Transform* parent = nullptr,
                                                          Engine::CancellationToken cancellationToken = {}) override;

private:
    const std::shared_ptr<IResourceModule> m_ResourceLoaderImp;
};

} // namespace Corvane
