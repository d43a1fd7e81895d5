/*
 * Records the strip's height in Awake, then in Start fixes the edge that must not move and sets
 * the final size from the areas the adapter module has measured. Without a RectTransform the
 * reference stays empty, and both UpdatePivot and Start return without doing anything.
 */
#include "corvane/modules/ui/adapter/UIAdapterEdge.h"

#include "corvane/modules/ui/adapter/UIAdapterModule.h"
#include "corvane/modules/ui/adapter/UIAdapterUtils.h"
#include "engine/scene/FieldTable.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(UIAdapterEdge,
                   Engine::Type::Class<UIAdapterEdge>("Corvane", "UIAdapterEdge")
                       .Base<Engine::MonoBehaviour>()
                       .Creates<Engine::Component>()
                       .Attribute(Engine::FieldTable::For<UIAdapterEdge>()
                                      .Add("startSize", &UIAdapterEdge::startSize)
                                      .Add("edgeMode", &UIAdapterEdge::edgeMode,
                                           {{"TOP", AdapterEdgeMode::TOP}, {"BOTTOM", AdapterEdgeMode::BOTTOM}})
                                      .Add("areaMode", &UIAdapterEdge::areaMode,
                                           {{"SAFE_AREA", AdapterAreaMode::SAFE_AREA},
                                            {"UI_AREA", AdapterAreaMode::UI_AREA},
                                            {"UI_THREAD_AREA", AdapterAreaMode::UI_THREAD_AREA}})))

void UIAdapterEdge::Awake() {
    m_RectTransform = dynamic_cast<Engine::RectTransform*>(GetTransform());
    if (m_RectTransform) {
        startSize = m_RectTransform->rect().height;
    }
}

void UIAdapterEdge::UpdatePivot() {
    Engine::RectTransform* rect = m_RectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    // Resizing keeps the pivot point in place, so with y 0 the added height goes upwards and with
    // y 1 downwards; the horizontal pivot is kept.
    UIAdapterUtils::ChangePivot(rect, {rect->pivot().x, edgeMode == AdapterEdgeMode::TOP ? 0.0f : 1.0f});
}

void UIAdapterEdge::Start() {
    Engine::RectTransform* rect = m_RectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    // Must come before the resize below, which would otherwise spread the added height around the
    // old pivot.
    UpdatePivot();
    const UIAdapterModule& adapter = *UIAdapterModule::Instance();
    const float extra =
        edgeMode == AdapterEdgeMode::TOP ? adapter.notchTopRect().height : adapter.notchBottomAreaRect().height;
    // Stays 0 for UI_THREAD_AREA, which neither branch below handles.
    float width = 0;
    if (areaMode == AdapterAreaMode::SAFE_AREA) {
        width = adapter.uiSafeAreaRect().width;
    } else if (areaMode == AdapterAreaMode::UI_AREA) {
        width = adapter.uiAreaRect().width;
    }
    // A strip 100 high with a notch strip of 44 on its side becomes 144 high.
    rect->SetSizeWithCurrentAnchors({width, startSize + extra});
}

} // namespace Corvane
