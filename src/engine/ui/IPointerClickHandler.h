#pragma once

#include "engine/math/Vector2.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// One pointer click as its handlers see it.
struct PointerEventData {
    // In screen pixels, from the lower-left corner.
    Vector2 position;
    // The object the click was delivered to.
    GameObject* pointerClick = nullptr;
};

// Implemented by components that want the clicks on their object (see PointerInput).
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

} // namespace Engine::UI
