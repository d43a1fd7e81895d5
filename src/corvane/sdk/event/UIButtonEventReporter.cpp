/*
 * Turns a pointer click on a button's object into one analytics event, sent to two managers in
 * turn. Awake settles the button's name first, and OnPointerClick then reads both name fields
 * afresh at each click, so a later change to them shows in the next event.
 */
#include "corvane/sdk/event/UIButtonEventReporter.h"

#include "corvane/sdk/event/AFEventMgr.h"
#include "corvane/sdk/event/EventMgr.h"
#include "corvane/sdk/event/EventPlace.h"
#include "corvane/utils/common/CommonUtils.h"
#include "engine/scene/FieldTable.h"

#include <memory>

namespace SDK::Event {

ENGINE_DEFINE_TYPE(UIButtonEventReporter,
                   Engine::Type::Class<UIButtonEventReporter>("SDK.Event", "UIButtonEventReporter")
                       .Base<Engine::MonoBehaviour>()
                       .Creates<Engine::Component>()
                       .Attribute(Engine::FieldTable::For<UIButtonEventReporter>()
                                      .Add("uiName", &UIButtonEventReporter::uiName)
                                      .Add("buttonName", &UIButtonEventReporter::buttonName)))

void UIButtonEventReporter::Awake() {
    if (Corvane::Utils::CommonUtils::IsNullOrEmpty(buttonName)) {
        buttonName = GetGameObject()->Name();
    }
}

void UIButtonEventReporter::OnPointerClick(const Engine::UI::PointerEventData&) {
    // Each manager gets a map of its own.
    const auto msg = [this] {
        return std::make_shared<ParamMap>(ParamMap{{"scene_name", uiName}, {"button_name", buttonName}});
    };
    // The analytics manager comes first; if one of its back ends raises, the error leaves this
    // method and AFEventMgr gets no event for the click.
    EventMgr::INSTANCE().LogEvent(EventPlace::UI_BUTTON, msg());
    AFEventMgr::INSTANCE().LogEvent(EventPlace::UI_BUTTON, msg());
}

} // namespace SDK::Event
