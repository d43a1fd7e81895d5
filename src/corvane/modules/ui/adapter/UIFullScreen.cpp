/*
 * Remembers the rectangle in Awake and resizes it once in Start to the module's total area. An
 * object whose transform is no RectTransform is left alone.
 */
#include "corvane/modules/ui/adapter/UIFullScreen.h"

#include "corvane/modules/ui/adapter/UIAdapterModule.h"
#include "corvane/modules/ui/adapter/UIAdapterUtils.h"
#include "engine/scene/FieldTable.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(UIFullScreen, Engine::Type::Class<UIFullScreen>("Corvane", "UIFullScreen")
                                     .Base<Engine::MonoBehaviour>()
                                     .Creates<Engine::Component>())

void UIFullScreen::Awake() {
    m_RectTrans = dynamic_cast<Engine::RectTransform*>(GetTransform());
}

void UIFullScreen::Start() {
    Engine::RectTransform* rect = m_RectTrans.Get();
    if (rect == nullptr) {
        return;
    }
    const Engine::Rect total = UIAdapterModule::Instance()->uiTotalAreaRect();
    const Engine::Vector2 target{total.width, total.height};
    const Engine::Rect now = rect->rect();
    // The distance is squared, so sizes less than about 0.00001 units apart count as equal and the
    // layout is not touched.
    if (Engine::Vector2::SqrDistance({now.width, now.height}, target) >= 1e-10f) {
        rect->SetSizeWithCurrentAnchors(target);
    }
}

} // namespace Corvane
