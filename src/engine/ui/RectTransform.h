#pragma once

#include "engine/scene/Transform.h"

namespace Engine {

// The transform of an object laid out on a canvas. Headless: nothing of the layout is kept; what
// matters to code is that an object has one.
class RectTransform final : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) : Transform(other) {}
};

} // namespace Engine
