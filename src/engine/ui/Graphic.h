#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace Engine::UI {

// Something drawn on a canvas: its rectangle (the object's RectTransform) filled or written in a
// colour. A raycast target can be hit by pointer input.
class Graphic : public Behaviour {
    ENGINE_TYPE(Graphic)
public:
    Color color() const noexcept { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    bool raycastTarget() const noexcept { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

protected:
    Graphic() = default;
    Graphic(const Graphic& other) = default;

private:
    Color m_Color = Color::white();
    bool m_RaycastTarget = true;
};

} // namespace Engine::UI
