#pragma once

#include "engine/base/Event.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/IPointerClickHandler.h"

namespace Engine::UI {

// Raises its click event, handlers in the order added, for each pointer click on its object while
// it is active, enabled and interactable.
class Button final : public MonoBehaviour, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    Button() = default;
    // A copy has handlers of its own: none.
    Button(const Button& other) : MonoBehaviour(other), m_Interactable(other.m_Interactable) {}

    Event<>& onClick() noexcept { return m_OnClick; }
    bool interactable() const noexcept { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Event<> m_OnClick;
    bool m_Interactable = true;
};

} // namespace Engine::UI
