#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine::UI {

// Lets pointer input hit the graphics of the canvas on its object while it is enabled (see
// PointerInput).
class GraphicRaycaster final : public Behaviour {
    ENGINE_COMPONENT(GraphicRaycaster)
public:
    GraphicRaycaster() = default;
};

} // namespace Engine::UI
