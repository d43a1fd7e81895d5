#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Engine::UI {

// Scales a canvas with the screen: the canvas keeps the reference resolution's width, its height,
// or a blend of the two in logarithmic steps (matchWidthOrHeight 0 keeps the width, 1 the height).
class CanvasScaler final : public Behaviour {
    ENGINE_COMPONENT(CanvasScaler)
public:
    CanvasScaler() = default;

    Vector2 referenceResolution() const noexcept { return m_ReferenceResolution; }
    void SetReferenceResolution(const Vector2& resolution) { m_ReferenceResolution = resolution; }
    float matchWidthOrHeight() const noexcept { return m_MatchWidthOrHeight; }
    // Clamped to 0..1; NaN becomes 0.
    void SetMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit. 1 for a reference resolution without a positive finite size.
    float scaleFactor() const;
    // The factor of the enabled scaler on the object, 1 without one.
    static float ScaleFactorOf(const GameObject& gameObject);

private:
    Vector2 m_ReferenceResolution{800, 600};
    float m_MatchWidthOrHeight = 0;
};

} // namespace Engine::UI
