#pragma once

#include "corvane/modules/res/LoadResourceStatus.h"
#include "engine/base/Boxed.h"
#include "engine/base/Delegate.h"
#include "engine/scene/Object.h"

#include <string>

namespace Corvane {

// duration: seconds of scaled game time from the request to the answer.
using LoadAssetSuccessCallback =
    Engine::Delegate<void(std::string assetName, Engine::Object* asset, float duration, Engine::Boxed userData)>;
using LoadAssetFailureCallback = Engine::Delegate<void(std::string assetName, LoadResourceStatus status,
                                                       std::string errorMessage, Engine::Boxed userData)>;
// progress: from 0 to 1.
using LoadAssetUpdateCallback = Engine::Delegate<void(std::string assetName, float progress, Engine::Boxed userData)>;

// The callbacks of a callback-style load. The success callback is required.
class LoadAssetCallbacks final {
public:
    // GameFrameworkException "Load asset success callback is invalid." without a success callback.
    LoadAssetCallbacks(Corvane::LoadAssetSuccessCallback loadAssetSuccessCallback,
                       Corvane::LoadAssetUpdateCallback loadAssetUpdateCallback);
    explicit LoadAssetCallbacks(Corvane::LoadAssetSuccessCallback loadAssetSuccessCallback,
                                Corvane::LoadAssetFailureCallback loadAssetFailureCallback = nullptr,
                                Corvane::LoadAssetUpdateCallback loadAssetUpdateCallback = nullptr);

    const Corvane::LoadAssetSuccessCallback& LoadAssetSuccessCallback() const noexcept {
        return m_LoadAssetSuccessCallback;
    }
    const Corvane::LoadAssetFailureCallback& LoadAssetFailureCallback() const noexcept {
        return m_LoadAssetFailureCallback;
    }
    const Corvane::LoadAssetUpdateCallback& LoadAssetUpdateCallback() const noexcept {
        return m_LoadAssetUpdateCallback;
    }

private:
    const Corvane::LoadAssetSuccessCallback m_LoadAssetSuccessCallback;
    const Corvane::LoadAssetFailureCallback m_LoadAssetFailureCallback;
    const Corvane::LoadAssetUpdateCallback m_LoadAssetUpdateCallback;
};

} // namespace Corvane
