/*
 * Computes canvas layout on demand from five stored values: two anchors, a pivot, an anchored
 * position and a size term. Each size or position query asks the parent for its rectangle, and the
 * parent asks its own, until a canvas or a plain parent ends the chain. No result is cached here,
 * which is why a change to a parent shows in its children at the next query. The setters work
 * backwards, turning a wanted size, corner or position into the stored values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/loop/Screen.h"
#include "engine/render/Canvas.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {
namespace {

Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

} // namespace

ENGINE_DEFINE_TYPE(RectTransform, Type::Class<RectTransform>("Engine", "RectTransform")
                                      .Base<Transform>()
                                      .Creates<Component>()
                                      .Attribute(FieldTable::For<RectTransform>()
                                                     .Add("m_AnchorMin", &RectTransform::m_AnchorMin)
                                                     .Add("m_AnchorMax", &RectTransform::m_AnchorMax)
                                                     .Add("m_Pivot", &RectTransform::m_Pivot)
                                                     .Add("m_AnchoredPosition", &RectTransform::m_AnchoredPosition)
                                                     .Add("m_SizeDelta", &RectTransform::m_SizeDelta)))

Rect RectTransform::ParentRect() const {
    if (const auto* parent = dynamic_cast<const RectTransform*>(Parent())) {
        return parent->rect();
    }
    if (GetGameObject() != nullptr && GetGameObject()->GetComponent<Canvas>() != nullptr) {
        // Dividing by the scale turns pixels into canvas units: a screen 1920 pixels wide at scale
        // 2 is 960 units wide.
        const float scale = UI::CanvasScaler::ScaleFactorOf(*GetGameObject());
        return {0, 0, static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
    }
    return {};
}

Rect RectTransform::rect() const {
    const Rect parent = ParentRect();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size term of 20, the width is 800 *
    // 0.5 + 20 = 420. A pivot of 0.5 then puts the left edge at -210.
    const float width = parent.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x;
    const float height = parent.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y;
    return {-m_Pivot.x * width, -m_Pivot.y * height, width, height};
}

void RectTransform::SetSizeWithCurrentAnchors(const Vector2& size) {
    const Rect parent = ParentRect();
    m_SizeDelta = {size.x - parent.width * (m_AnchorMax.x - m_AnchorMin.x),
                   size.y - parent.height * (m_AnchorMax.y - m_AnchorMin.y)};
}

Vector2 RectTransform::offsetMin() const {
    return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot);
}

void RectTransform::SetOffsetMin(const Vector2& offset) {
    // The size shrinks by the change while the pivot moves by its share of it, which holds the
    // other corner still. With position 10, size term 100 and pivot 0.5, the offsets are -40 and
    // 60; setting the lower one to -20 gives size term 80 and position 20, and the upper stays at
    // 60.
    const Vector2 change = offset - offsetMin();
    m_SizeDelta = m_SizeDelta - change;
    m_AnchoredPosition = m_AnchoredPosition + Vector2::Scale(change, Vector2::one() - m_Pivot);
}

Vector2 RectTransform::offsetMax() const {
    return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2::one() - m_Pivot);
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 change = offset - offsetMax();
    // Mirror of SetOffsetMin: the size grows by the change, and the pivot moves by the part lying
    // on its lower side.
    m_SizeDelta = m_SizeDelta + change;
    m_AnchoredPosition = m_AnchoredPosition + Vector2::Scale(change, m_Pivot);
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // When the anchors are apart, the pivot picks the point between them: anchors 0.25 and 0.75
    // with pivot 0 give 0.25 of the parent.
    const Vector2 fraction = Lerp(m_AnchorMin, m_AnchorMax, m_Pivot);
    return {parent.x + parent.width * fraction.x, parent.y + parent.height * fraction.y};
}

Vector3 RectTransform::localPosition() const {
    const Vector2 place = AnchorReference() + m_AnchoredPosition;
    return {place.x, place.y, Transform::localPosition().z};
}

void RectTransform::SetLocalPosition(const Vector3& position) {
    m_AnchoredPosition = Vector2{position.x, position.y} - AnchorReference();
    // The base keeps only z; x and y are zeroed there because localPosition derives them from the
    // layout.
    Transform::SetLocalPosition({0, 0, position.z});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect own = rect();
    return {TransformPoint({own.x, own.y, 0}), TransformPoint({own.x, own.yMax(), 0}),
            TransformPoint({own.xMax(), own.yMax(), 0}), TransformPoint({own.xMax(), own.y, 0})};
}

void RectTransform::TakePose(const Transform& other) {
    if (const auto* layout = dynamic_cast<const RectTransform*>(&other)) {
        m_AnchorMin = layout->m_AnchorMin;
        m_AnchorMax = layout->m_AnchorMax;
        m_Pivot = layout->m_Pivot;
        m_AnchoredPosition = layout->m_AnchoredPosition;
        m_SizeDelta = layout->m_SizeDelta;
        Transform::TakePose(other);
        return;
    }
    // From a plain transform: its local x and y become the anchored position, so a rectangle added
    // to an object sits where its anchors say, moved as the object was moved.
    Transform::TakePose(other);
    // Stored directly, not through SetLocalPosition, which would subtract the anchor point and
    // cancel the offset the anchors give.
    const Vector3 place = other.localPosition();
    m_AnchoredPosition = {place.x, place.y};
}

} // namespace Engine
