/*
 * Holds the pair of callbacks for a scene unload and refuses construction without the success one.
 */
#include "corvane/modules/res/UnloadSceneCallbacks.h"

#include "corvane/core/GameFrameworkException.h"

namespace Corvane {

UnloadSceneCallbacks::UnloadSceneCallbacks(Corvane::UnloadSceneSuccessCallback unloadSceneSuccessCallback,
                                           Corvane::UnloadSceneFailureCallback unloadSceneFailureCallback)
    : m_UnloadSceneSuccessCallback(std::move(unloadSceneSuccessCallback)),
      m_UnloadSceneFailureCallback(std::move(unloadSceneFailureCallback)) {
    // Tests the member, since the parameter has already been moved from. A missing failure
    // callback is accepted, so its users must check it before calling.
    if (!m_UnloadSceneSuccessCallback) {
        throw GameFrameworkException("Unload scene success callback is invalid.");
    }
}

} // namespace Corvane
