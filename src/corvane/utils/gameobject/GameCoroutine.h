#pragma once

#include "engine/routine/Coroutine.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"

#include <string>

namespace Corvane::Utils {

// A named routine and the component it runs on. Stopping it through GameObjectUtil clears the
// handle and the component; the name stays, so the record still says what it was.
class GameCoroutine {
public:
    std::string Name;
    Engine::Coroutine Coroutine;
    // Weak: the component may be destroyed while the record is kept.
    Engine::ObjRef<Engine::MonoBehaviour> BindBehaviour;
};

} // namespace Corvane::Utils
