/*
 * Awake records the rectangle and its anchored position; Start then replaces anchors, pivot and
 * size, using that recorded position as the base for the new one.
 */
#include "corvane/modules/ui/adapter/UISafeArea.h"

#include "corvane/modules/ui/adapter/UIAdapterModule.h"
#include "corvane/modules/ui/adapter/UIAdapterUtils.h"
#include "engine/scene/FieldTable.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(
    UISafeArea,
    Engine::Type::Class<UISafeArea>("Corvane", "UISafeArea").Base<Engine::MonoBehaviour>().Creates<Engine::Component>())

void UISafeArea::Awake() {
    m_RectTransform = dynamic_cast<Engine::RectTransform*>(GetTransform());
    if (m_RectTransform) {
        m_StartPos = m_RectTransform->anchoredPosition();
    }
}

void UISafeArea::Start() {
    Engine::RectTransform* rect = m_RectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    const UIAdapterModule& adapter = *UIAdapterModule::Instance();
    const Engine::Rect safe = adapter.GetUISafeRect();
    const Engine::Vector2 centre{0.5f, 0.5f};
    rect->SetAnchorMin(centre);
    rect->SetAnchorMax(centre);
    rect->SetPivot(centre);
    // Only the bottom inset enters here: a safe.y of 100 lifts the rectangle by 50 from its
    // recorded position.
    rect->SetAnchoredPosition({m_StartPos.x, m_StartPos.y + safe.y * 0.5f});
    rect->SetSizeWithCurrentAnchors({safe.width, safe.height});
    if (adapter.matchMode() != AdapterMatchMode::MATCH_HEIGHT || !UIAdapterUtils::IsPortrait()) {
        return;
    }
    // For a safe width of 900 and a design width of 1000, k is 0.9. A safe height of 1800 becomes
    // 2000, which the scale brings back to 1800.
    const float k = safe.width / adapter.designResolution.x;
    if (!(k > 0)) {
        return;
    }
    rect->SetSizeWithCurrentAnchors({adapter.designResolution.x, safe.height / k});
    rect->SetLocalScale({k, k, k});
}

} // namespace Corvane
