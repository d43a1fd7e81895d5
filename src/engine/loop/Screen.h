#pragma once

#include "engine/loop/Rect.h"

namespace Engine {

// The device screen, in pixels. Main thread only.
class Screen {
public:
    static int width();
    static int height();
    static void SetWidth(int width);
    static void SetHeight(int height);
    static void SetResolution(int width, int height);
    // The part of the screen clear of notches and rounded corners; the whole screen unless set.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    static void ResetForTests();
};

} // namespace Engine
