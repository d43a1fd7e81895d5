#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine::UI {

// A picture on a canvas. Headless: only what code reads back is kept, the share of it that is drawn.
class Image final : public Behaviour {
    ENGINE_COMPONENT(Image)
public:
    Image() = default;

    // The drawn share, 0 (nothing) to 1 (all).
    float fillAmount() const noexcept { return m_FillAmount; }
    // Clamped to 0..1; NaN becomes 0.
    void SetFillAmount(float amount);

private:
    float m_FillAmount = 1;
};

} // namespace Engine::UI
