/*
 * Holds the size of the screen and an optional safe area inside it. Every change of size goes
 * through SetResolution(), and both it and SetSafeArea() ask Fits(), so a stored safe area lies
 * within the current size.
 */
#include "engine/loop/Screen.h"

#include "engine/base/Exception.h"
#include "engine/base/ToText.h"

#include <cmath>
#include <optional>
#include <string>

namespace Engine {
namespace {

// An empty safeArea stands for the whole screen and so follows later changes of size.
struct Display {
    int width = 1080;
    int height = 1920;
    std::optional<Rect> safeArea;
};

Display& State() {
    static Display display;
    return display;
}

std::string Describe(const Rect& area) {
    return "(" + ToText(area.x) + ", " + ToText(area.y) + ", " + ToText(area.width) + ", " + ToText(area.height) + ")";
}

} // namespace

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

// Changing width and height one after the other tests the safe area against the size in between as
// well. SetResolution() tests it only against the final size.
void Screen::SetWidth(int width) {
    SetResolution(width, State().height);
}

void Screen::SetHeight(int height) {
    SetResolution(State().width, height);
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw ArgumentException("A screen needs a positive size, not " + std::to_string(width) + " x " +
                                std::to_string(height) + ".");
    }
    Display& display = State();
    display.width = width;
    display.height = height;
    // With a safe area of (0, 0, 1080, 1800), going from 1080 x 1920 to 1080 x 1600 drops it,
    // since 1800 exceeds 1600. safeArea() then answers (0, 0, 1080, 1600).
    if (display.safeArea && !Fits(*display.safeArea, width, height)) {
        display.safeArea.reset();
    }
}

Rect Screen::safeArea() {
    const Display& display = State();
    return display.safeArea.value_or(Rect{0, 0, static_cast<float>(display.width), static_cast<float>(display.height)});
}

bool Screen::Fits(const Rect& area, int width, int height) {
    const bool finite =
        std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) && std::isfinite(area.height);
    // Touching the border is allowed: on a screen 1080 wide, a width of 1080 fits from x = 0 but
    // not from x = 1.
    return finite && area.x >= 0 && area.y >= 0 && area.width > 0 && area.height > 0 &&
           area.xMax() <= static_cast<float>(width) && area.yMax() <= static_cast<float>(height);
}

void Screen::SetSafeArea(Rect area) {
    const Display& display = State();
    if (!Fits(area, display.width, display.height)) {
        throw ArgumentException("The safe area " + Describe(area) + " does not lie inside the " +
                                std::to_string(display.width) + " x " + std::to_string(display.height) + " screen.");
    }
    State().safeArea = area;
}

void Screen::ResetForTests() {
    State() = Display{};
}

} // namespace Engine
