#include "engine/ui/Button.h"

#include "engine/scene/FieldTable.h"

namespace Engine::UI {

ENGINE_DEFINE_TYPE(Button, Type::Class<Button>("Engine.UI", "Button")
                               .Base<MonoBehaviour>()
                               .Creates<Component>()
                               .Attribute(FieldTable::For<Button>().Add("m_Interactable", &Button::m_Interactable)))

void Button::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && m_Interactable) {
        m_OnClick.Invoke();
    }
}

} // namespace Engine::UI
