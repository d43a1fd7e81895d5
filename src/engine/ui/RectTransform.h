#pragma once

#include "engine/loop/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

#include <array>

namespace Engine {

// The transform of an object laid out on a canvas: a rectangle placed inside its parent's by two
// anchors (fractions of the parent's rectangle), a pivot (a fraction of its own) and a size term.
// Its size is the anchors' span of the parent's size plus sizeDelta; the pivot sits anchoredPosition
// away from the point the anchors mark. The parent's rectangle is the parent's RectTransform's; a
// canvas without one is laid over the whole screen in canvas units, with its origin at the screen's
// lower-left corner; otherwise the parent counts as an empty rectangle at its origin. Layout follows
// the parent: a parent that changes size moves and resizes its children at once. For a
// RectTransform the local position's x and y follow from the layout; only its z is kept.
class RectTransform final : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    Vector2 anchorMin() const noexcept { return m_AnchorMin; }
    void SetAnchorMin(const Vector2& anchor) { m_AnchorMin = anchor; }
    Vector2 anchorMax() const noexcept { return m_AnchorMax; }
    void SetAnchorMax(const Vector2& anchor) { m_AnchorMax = anchor; }
    Vector2 pivot() const noexcept { return m_Pivot; }
    // Keeps anchoredPosition, so the rectangle moves around its pivot point.
    void SetPivot(const Vector2& pivot) { m_Pivot = pivot; }
    Vector2 anchoredPosition() const noexcept { return m_AnchoredPosition; }
    void SetAnchoredPosition(const Vector2& position) { m_AnchoredPosition = position; }
    Vector2 sizeDelta() const noexcept { return m_SizeDelta; }
    void SetSizeDelta(const Vector2& size) { m_SizeDelta = size; }

    // The lower-left and upper-right corners relative to the points their anchors mark.
    Vector2 offsetMin() const;
    // Moves the lower-left corner only.
    void SetOffsetMin(const Vector2& offset);
    Vector2 offsetMax() const;
    // Moves the upper-right corner only.
    void SetOffsetMax(const Vector2& offset);

    // The rectangle in its own space, the pivot at the origin.
    Rect rect() const;
    // Sets sizeDelta so that the rectangle gets this size under the current anchors.
    void SetSizeWithCurrentAnchors(const Vector2& size);
    // The rectangle the anchors are fractions of, in the parent's space.
    Rect ParentRect() const;
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;

    Vector3 localPosition() const override;
    void SetLocalPosition(const Vector3& position) override;

protected:
    void TakePose(const Transform& other) override;

private:
    // Where the anchors put the pivot when anchoredPosition is zero, in the parent's space.
    Vector2 AnchorReference() const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100, 100};
};

} // namespace Engine
