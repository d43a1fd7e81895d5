/*
 * Declares the delegates that answer a scene load and the immutable set that carries them. The
 * success delegate is checked on construction, while the failure and update delegates may be
 * empty, so code that calls them must test them first. The userData argument hands a caller's own
 * value to each delegate.
 */
#pragma once

#include "corvane/modules/res/LoadResourceStatus.h"
#include "engine/base/Boxed.h"
#include "engine/base/Delegate.h"
#include "engine/scene/Scene.h"

#include <string>

namespace Corvane {

using LoadSceneSuccessCallback =
    Engine::Delegate<void(std::string sceneAssetName, Engine::Scene* scene, float duration, Engine::Boxed userData)>;
using LoadSceneFailureCallback = Engine::Delegate<void(std::string sceneAssetName, LoadResourceStatus status,
                                                       std::string errorMessage, Engine::Boxed userData)>;
using LoadSceneUpdateCallback =
    Engine::Delegate<void(std::string sceneAssetName, float progress, Engine::Boxed userData)>;

// The callbacks of a scene load, for the game logic. The success callback is required.
class LoadSceneCallbacks final {
public:
    // GameFrameworkException "Load scene success callback is invalid." without a success callback.
    explicit LoadSceneCallbacks(Corvane::LoadSceneSuccessCallback loadSceneSuccessCallback,
                                Corvane::LoadSceneFailureCallback loadSceneFailureCallback = nullptr,
                                Corvane::LoadSceneUpdateCallback loadSceneUpdateCallback = nullptr);
    // The type of the second delegate picks the constructor: one taking a status and a message is
    // the failure callback, one taking a float is the progress callback. A bare nullptr fits both
    // and does not compile; leave the argument out instead.
    LoadSceneCallbacks(Corvane::LoadSceneSuccessCallback loadSceneSuccessCallback,
                       Corvane::LoadSceneUpdateCallback loadSceneUpdateCallback);

    // The Corvane:: prefix is needed because, inside the class, the plain name means this method
    // and hides the delegate type.
    const Corvane::LoadSceneSuccessCallback& LoadSceneSuccessCallback() const noexcept {
        return m_LoadSceneSuccessCallback;
    }
    const Corvane::LoadSceneFailureCallback& LoadSceneFailureCallback() const noexcept {
        return m_LoadSceneFailureCallback;
    }
    const Corvane::LoadSceneUpdateCallback& LoadSceneUpdateCallback() const noexcept {
        return m_LoadSceneUpdateCallback;
    }

private:
    // Being const, the members rule out assigning one set to another.
    const Corvane::LoadSceneSuccessCallback m_LoadSceneSuccessCallback;
    const Corvane::LoadSceneFailureCallback m_LoadSceneFailureCallback;
    const Corvane::LoadSceneUpdateCallback m_LoadSceneUpdateCallback;
};

} // namespace Corvane
