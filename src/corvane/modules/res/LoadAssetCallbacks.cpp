/*
 * Builds the set of delegates that answers an asset load. Both constructors end in the one with
 * three delegates, so the check for a success callback stands in one place.
 */
#include "corvane/modules/res/LoadAssetCallbacks.h"

#include "corvane/core/GameFrameworkException.h"

namespace Corvane {

// Leaves the failure callback empty; ResourceModule then throws for a failed load instead of
// calling back.
LoadAssetCallbacks::LoadAssetCallbacks(Corvane::LoadAssetSuccessCallback loadAssetSuccessCallback,
                                       Corvane::LoadAssetUpdateCallback loadAssetUpdateCallback)
    : LoadAssetCallbacks(std::move(loadAssetSuccessCallback), nullptr, std::move(loadAssetUpdateCallback)) {}

LoadAssetCallbacks::LoadAssetCallbacks(Corvane::LoadAssetSuccessCallback loadAssetSuccessCallback,
                                       Corvane::LoadAssetFailureCallback loadAssetFailureCallback,
                                       Corvane::LoadAssetUpdateCallback loadAssetUpdateCallback)
    : m_LoadAssetSuccessCallback(std::move(loadAssetSuccessCallback)),
      m_LoadAssetFailureCallback(std::move(loadAssetFailureCallback)),
      m_LoadAssetUpdateCallback(std::move(loadAssetUpdateCallback)) {
    // Tests the member, because the parameter has already been moved from.
    if (!m_LoadAssetSuccessCallback) {
        throw GameFrameworkException("Load asset success callback is invalid.");
    }
}

} // namespace Corvane
