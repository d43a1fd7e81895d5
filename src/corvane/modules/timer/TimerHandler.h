#pragma once

#include "engine/base/Boxed.h"
#include "engine/base/Delegate.h"

#include <memory>
#include <vector>

namespace Corvane {

// A timer's argument array: shared, so a callback that changes an element sees the change at the
// next firing; null is a valid array.
using TimerArgs = std::shared_ptr<std::vector<Engine::Boxed>>;

// A timer's callback; it takes the timer's argument array.
using TimerHandler = Engine::Action<const TimerArgs&>;

} // namespace Corvane
