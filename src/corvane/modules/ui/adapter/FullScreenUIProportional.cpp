/*
 * Takes the rectangle's size once in Awake as a fixed base, which OnEnable divides the current
 * size by; the scale is set outright from that base, not multiplied onto the previous one.
 */
#include "corvane/modules/ui/adapter/FullScreenUIProportional.h"

#include "corvane/modules/ui/adapter/UIAdapterModule.h"
#include "corvane/modules/ui/adapter/UIAdapterUtils.h"
#include "engine/scene/FieldTable.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(FullScreenUIProportional,
                   Engine::Type::Class<FullScreenUIProportional>("Corvane", "FullScreenUIProportional")
                       .Base<Engine::MonoBehaviour>()
                       .Creates<Engine::Component>())

void FullScreenUIProportional::Awake() {
    m_RT = dynamic_cast<Engine::RectTransform*>(GetTransform());
    if (m_RT) {
        const Engine::Rect rect = m_RT->rect();
        m_OriginalSize = {rect.width, rect.height};
    }
}

void FullScreenUIProportional::OnEnable() {
    Engine::RectTransform* rt = m_RT.Get();
    if (rt == nullptr) {
        return;
    }
    const Engine::Rect rect = rt->rect();
    const bool byWidth = m_OriginalSize.x > 0;
    const bool byHeight = m_OriginalSize.y > 0;
    if (!byWidth && !byHeight) {
        return;
    }
    const float sx = byWidth ? rect.width / m_OriginalSize.x : 0.0f;
    const float sy = byHeight ? rect.height / m_OriginalSize.y : 0.0f;
    // The larger factor makes the scaled base cover the rectangle on both axes: a base of 100 x
    // 200 that is now 150 x 220 gives 1.5 and 1.1, so the scale is 1.5.
    const float s = !byHeight || (byWidth && sx > sy) ? sx : sy;
    rt->SetLocalScale({s, s, 1});
}

} // namespace Corvane
