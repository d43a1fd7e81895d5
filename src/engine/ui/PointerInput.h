#pragma once

#include "engine/math/Vector2.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// Pointer clicks, delivered as the pointer-click notification to the components on the clicked
// object that implement IPointerClickHandler, each active and enabled one in component order.
class PointerInput {
public:
    // Hits the topmost drawn graphic under the point (screen pixels from the lower-left corner) that
    // is a raycast target and whose nearest input hit-tester above it is active and enabled, then
    // delivers to the first object from it upwards that has a handler. Answers that object, or null.
    static GameObject* Click(const Vector2& screenPosition);
    // Delivers to the handlers on that object only; answers whether there was one.
    static bool Click(GameObject& target, const Vector2& screenPosition = {});
};

} // namespace Engine::UI
