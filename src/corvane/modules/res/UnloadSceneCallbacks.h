#pragma once

#include "engine/base/Boxed.h"
#include "engine/base/Delegate.h"

#include <string>

namespace Corvane {

using UnloadSceneSuccessCallback = Engine::Delegate<void(std::string sceneAssetName, Engine::Boxed userData)>;
using UnloadSceneFailureCallback = Engine::Delegate<void(std::string sceneAssetName, Engine::Boxed userData)>;

// The callbacks of a scene unload, for the game logic. The success callback is required.
class UnloadSceneCallbacks final {
public:
    // GameFrameworkException "Unload scene success callback is invalid." without a success callback.
    explicit UnloadSceneCallbacks(Corvane::UnloadSceneSuccessCallback unloadSceneSuccessCallback,
                                  Corvane::UnloadSceneFailureCallback unloadSceneFailureCallback = nullptr);

    const Corvane::UnloadSceneSuccessCallback& UnloadSceneSuccessCallback() const noexcept {
        return m_UnloadSceneSuccessCallback;
    }
    const Corvane::UnloadSceneFailureCallback& UnloadSceneFailureCallback() const noexcept {
        return m_UnloadSceneFailureCallback;
    }

private:
    const Corvane::UnloadSceneSuccessCallback m_UnloadSceneSuccessCallback;
    const Corvane::UnloadSceneFailureCallback m_UnloadSceneFailureCallback;
};

} // namespace Corvane
