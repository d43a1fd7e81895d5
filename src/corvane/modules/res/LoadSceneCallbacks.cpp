/*
 * Builds the set of delegates that answers a scene load. The constructor with two delegates hands
 * over to the one with three, so the check for a success callback covers both.
 */
#include "corvane/modules/res/LoadSceneCallbacks.h"

#include "corvane/core/GameFrameworkException.h"

namespace Corvane {

LoadSceneCallbacks::LoadSceneCallbacks(Corvane::LoadSceneSuccessCallback loadSceneSuccessCallback,
                                       Corvane::LoadSceneFailureCallback loadSceneFailureCallback,
                                       Corvane::LoadSceneUpdateCallback loadSceneUpdateCallback)
    : m_LoadSceneSuccessCallback(std::move(loadSceneSuccessCallback)),
      m_LoadSceneFailureCallback(std::move(loadSceneFailureCallback)),
      m_LoadSceneUpdateCallback(std::move(loadSceneUpdateCallback)) {
    // The parameter has been moved from by now, so the test must look at the member.
    if (!m_LoadSceneSuccessCallback) {
        throw GameFrameworkException("Load scene success callback is invalid.");
    }
}

// For callers that want progress but no failure callback, which stays empty.
LoadSceneCallbacks::LoadSceneCallbacks(Corvane::LoadSceneSuccessCallback loadSceneSuccessCallback,
                                       Corvane::LoadSceneUpdateCallback loadSceneUpdateCallback)
    : LoadSceneCallbacks(std::move(loadSceneSuccessCallback), nullptr, std::move(loadSceneUpdateCallback)) {}

} // namespace Corvane
