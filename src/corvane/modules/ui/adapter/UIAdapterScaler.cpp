/*
 * Awake captures the object's local scale and Start multiplies that captured value by the module's
 * scale rate. Start depends on Awake having run, since m_StartScale is (1, 1, 1) until then.
 */
#include "corvane/modules/ui/adapter/UIAdapterScaler.h"

#include "corvane/modules/ui/adapter/UIAdapterModule.h"
#include "corvane/modules/ui/adapter/UIAdapterUtils.h"
#include "engine/scene/FieldTable.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(UIAdapterScaler, Engine::Type::Class<UIAdapterScaler>("Corvane", "UIAdapterScaler")
                                        .Base<Engine::MonoBehaviour>()
                                        .Creates<Engine::Component>())

void UIAdapterScaler::Awake() {
    m_StartScale = GetTransform()->localScale();
}

void UIAdapterScaler::Start() {
    GetTransform()->SetLocalScale(m_StartScale * UIAdapterModule::Instance()->GetUIAdapterScaleRate());
}

} // namespace Corvane
