#pragma once

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/IPointerClickHandler.h"

#include <string>

namespace SDK::Event {

// On a button's object: reports each pointer click as "ui_button" with "scene_name" = uiName and
// "button_name" = buttonName, to the analytics manager and then to AFEventMgr, each its own map.
// An empty buttonName becomes the object's name at creation; uiName is reported as it is.
class UIButtonEventReporter final : public Engine::MonoBehaviour, public Engine::UI::IPointerClickHandler {
    ENGINE_COMPONENT(UIButtonEventReporter)
public:
    UIButtonEventReporter() = default;

    std::string uiName;
    std::string buttonName;

    void OnPointerClick(const Engine::UI::PointerEventData& eventData) override;

protected:
    void Awake() override;
};

} // namespace SDK::Event
