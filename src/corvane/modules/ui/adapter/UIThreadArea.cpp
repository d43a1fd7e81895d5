/*
 * Awake finds the rectangle and LateUpdate lays it out again on each call, so a change in the
 * module's area is picked up without any notification.
 */
#include "corvane/modules/ui/adapter/UIThreadArea.h"

#include "corvane/modules/ui/adapter/UIAdapterModule.h"
#include "corvane/modules/ui/adapter/UIAdapterUtils.h"
#include "engine/scene/FieldTable.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(UIThreadArea, Engine::Type::Class<UIThreadArea>("Corvane", "UIThreadArea")
                                     .Base<Engine::MonoBehaviour>()
                                     .Creates<Engine::Component>())

void UIThreadArea::Awake() {
    m_RectTransform = dynamic_cast<Engine::RectTransform*>(GetTransform());
}

void UIThreadArea::LateUpdate() {
    Engine::RectTransform* rect = m_RectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    const Engine::Rect thread = UIAdapterModule::Instance()->uiThreadAreaRect();
    const Engine::Vector2 centre{0.5f, 0.5f};
    // Pivot and both anchors go to the centre before the position, so (0, 0) means the middle of
    // the parent. The area's own x and y are not used.
    rect->SetPivot(centre);
    rect->SetAnchorMin(centre);
    rect->SetAnchorMax(centre);
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeWithCurrentAnchors({thread.width, thread.height});
}

} // namespace Corvane
