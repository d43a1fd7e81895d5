/*
 * Resets static state by handing the work to the engine's registry.
 */
#include "support/StaticsReset.h"

#include "engine/StaticsRegistry.h"

namespace Testing {

void ResetAllStatics() {
    Engine::StaticsRegistry::ResetForTests();
}

} // namespace Testing
