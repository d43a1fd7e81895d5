/*
 * Reports a window's showing and hiding to two managers, with the time it stayed open. OnEnable
 * stores the start in enterTime and OnDisable subtracts it, so each enable begins a new
 * measurement. Awake supplies the window name that both events carry.
 */
#include "corvane/sdk/event/UIWindowEventReporter.h"

#include "corvane/sdk/event/AFEventMgr.h"
#include "corvane/sdk/event/EventMgr.h"
#include "corvane/sdk/event/EventPlace.h"
#include "corvane/utils/common/CommonUtils.h"
#include "engine/loop/Time.h"
#include "engine/scene/FieldTable.h"

#include <memory>

namespace SDK::Event {

ENGINE_DEFINE_TYPE(UIWindowEventReporter,
                   Engine::Type::Class<UIWindowEventReporter>("SDK.Event", "UIWindowEventReporter")
                       .Base<Engine::MonoBehaviour>()
                       .Creates<Engine::Component>()
                       .Attribute(Engine::FieldTable::For<UIWindowEventReporter>().Add(
                           "windowName", &UIWindowEventReporter::windowName)))

void UIWindowEventReporter::Awake() {
    if (Corvane::Utils::CommonUtils::IsNullOrEmpty(windowName)) {
        windowName = GetGameObject()->Name();
    }
}

void UIWindowEventReporter::OnEnable() {
    // Taken before anything is sent, so an error from a manager still leaves OnDisable the right
    // start.
    enterTime = Engine::Time::unscaledTime();
    // Each manager gets a map of its own.
    const auto msg = [this] {
        return std::make_shared<ParamMap>(ParamMap{{"window_name", windowName}});
    };
    EventMgr::INSTANCE().LogEvent(EventPlace::UI_SHOW, msg());
    AFEventMgr::INSTANCE().LogEvent(EventPlace::UI_SHOW, msg());
    // Comes last, so the property is set only if both events went out without raising.
    EventMgr::INSTANCE().user_set(kLastWindowProperty, windowName);
}

void UIWindowEventReporter::OnDisable() {
    // Enabled at 12.5 and disabled at 20.0 gives 7.5. Computed once, so both managers receive the
    // same number.
    const float showTime = Engine::Time::unscaledTime() - enterTime;
    const auto msg = [this, showTime] {
        return std::make_shared<ParamMap>(ParamMap{{"window_name", windowName}, {"showTime", showTime}});
    };
    EventMgr::INSTANCE().LogEvent(EventPlace::UI_CLOSE, msg());
    AFEventMgr::INSTANCE().LogEvent(EventPlace::UI_CLOSE, msg());
}

} // namespace SDK::Event
