#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/base/Type.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace Corvane {

// Where window panels come from: the panel at a location, instantiated under a parent.
class IUIResourceLoader {
    ENGINE_TYPE(IUIResourceLoader)
public:
    virtual ~IUIResourceLoader() = default;

    // Blocking.
    virtual Engine::GameObject* LoadGameObject(const std::string& location, Engine::Transform* parent = nullptr) = 0;
    virtual Engine::Task<Engine::GameObject*> LoadGameObjectAsync(std::string location,
                                                                  Engine::Transform* parent = nullptr,
                                                                  Engine::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Corvane
