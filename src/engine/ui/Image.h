#pragma once

#include "engine/ui/Graphic.h"

namespace Engine::UI {

// A picture on a canvas, drawn as its rectangle filled with its colour; the share drawn is kept.
class Image final : public Graphic {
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
