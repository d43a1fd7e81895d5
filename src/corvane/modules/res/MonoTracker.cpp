/*
 * Registers the tracker as a component type and turns the engine's destroy message into the
 * OnDestroyed event.
 */
#include "corvane/modules/res/MonoTracker.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(MonoTracker, Engine::Type::Class<MonoTracker>("Corvane", "MonoTracker")
                                    .Base<Engine::MonoBehaviour>()
                                    .Creates<Engine::Component>())

void MonoTracker::OnDestroy() {
    // The tracker still exists while handlers run, so they can read its key.
    OnDestroyed.Invoke(this);
}

} // namespace Corvane
