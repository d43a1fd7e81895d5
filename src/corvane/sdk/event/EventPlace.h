/*
 * Gives the analytics event names as compile-time texts; the text, not the constant's name, is
 * what gets sent. UIWindowEventReporter sends UI_SHOW and UI_CLOSE, and UIButtonEventReporter
 * sends UI_BUTTON.
 */
#pragma once

namespace SDK::Event {

// The event names offered to the logic.
struct EventPlace {
    static constexpr const char* USER_LOGIN = "USER_LOGIN";
    static constexpr const char* USER_LOGOUT = "USER_LOGOUT";
    static constexpr const char* USER_IDENTIFY = "USER_IDENTIFY";
    static constexpr const char* ENTER_GAME = "ENTER_GAME";
    static constexpr const char* HOT_UPDATE_START = "HOT_UPDATE_START";
    static constexpr const char* HOT_UPDATE_FINISHED = "HOT_UPDATE_FINISHED";
    static constexpr const char* START_UP_LOAD_COMPLETE = "START_UP_LOAD_COMPLETE";
    // The text can differ from the constant's name: UI_SHOW goes out as "uiShow".
    static constexpr const char* UI_SHOW = "uiShow";
    static constexpr const char* UI_CLOSE = "uiClose";
    static constexpr const char* UI_BUTTON = "ui_button";
    static constexpr const char* APP_PAUSE = "tyvo_pause";
    static constexpr const char* LAUNCHER_FINISHED = "LAUNCHER_FINISHED";
};

} // namespace SDK::Event
