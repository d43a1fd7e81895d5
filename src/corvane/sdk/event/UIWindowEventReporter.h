#pragma once

#include "engine/scene/MonoBehaviour.h"

#include <string>

namespace SDK::Event {

// On a window's object, to the analytics manager and then to AFEventMgr, each its own map: when
// enabled "uiShow" with "window_name", and the user property "LAST_STAY_WINDOW" on the manager; when
// disabled "uiClose" with "window_name" and "showTime", the unscaled seconds since the latest enable
// as a float. An empty windowName becomes the object's name at creation.
class UIWindowEventReporter final : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(UIWindowEventReporter)
public:
    static constexpr const char* kLastWindowProperty = "LAST_STAY_WINDOW";

    UIWindowEventReporter() = default;

    std::string windowName;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float enterTime = 0;
};

} // namespace SDK::Event
