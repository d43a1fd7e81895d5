/*
 * Keeps the screen's size and safe area in one static record that the accessors read and write
 * directly, without a lock.
 */
#include "engine/loop/Screen.h"

#include <optional>

namespace Engine {
namespace {

struct Display {
    int width = 1080;
    int height = 1920;
    // Empty until set, and then safeArea() follows the current size: after SetResolution(800, 600)
    // it answers {0, 0, 800, 600}. An area that was set stays as given when the size changes.
    std::optional<Rect> safeArea;
};

Display& State() {
    static Display display;
    return display;
}

} // namespace

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

void Screen::SetWidth(int width) {
    State().width = width;
}

void Screen::SetHeight(int height) {
    State().height = height;
}

void Screen::SetResolution(int width, int height) {
    State().width = width;
    State().height = height;
}

Rect Screen::safeArea() {
    const Display& display = State();
    return display.safeArea.value_or(Rect{0, 0, static_cast<float>(display.width), static_cast<float>(display.height)});
}

void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
}

void Screen::ResetForTests() {
    State() = Display{};
}

} // namespace Engine
