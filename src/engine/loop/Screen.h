#pragma once

#include "engine/loop/Rect.h"

namespace Engine {

// The device screen, in pixels. Main thread only.
class Screen {
public:
    static int width();
    static int height();
    // ArgumentException unless positive; a safe area that no longer fits is dropped.
    static void SetWidth(int width);
    static void SetHeight(int height);
    static void SetResolution(int width, int height);
    // The part of the screen clear of notches and rounded corners; the whole screen unless set.
    static Rect safeArea();
    // ArgumentException for a rectangle that is not finite, has no area or leaves the screen.
    static void SetSafeArea(Rect area);
    // Whether the rectangle is a safe area this screen can have.
    static bool Fits(const Rect& area, int width, int height);
    static void ResetForTests();
};

} // namespace Engine
