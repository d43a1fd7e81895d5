#pragma once

#include "engine/loop/Rect.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <vector>

namespace Engine::UI {

// One graphic as it lands on the screen.
struct DrawItem {
    const Graphic* graphic;
    // The canvas whose sorting order it is drawn with.
    const Canvas* canvas;
    // The bounds of its rectangle in screen pixels, from the lower-left corner.
    Rect pixels;
};

// What the screen shows, in drawing order: the canvases that sort on their own (root canvases and
// those that override the sorting) by sorting order, ties in creation order; within each, its
// active and enabled graphics depth-first. A canvas is drawn while it is active and enabled and
// its object's layer is one an active camera sees (every layer when there is no camera).
// Rectangles are world corners in canvas units times the root canvas's scale factor.
class CanvasDrawList {
public:
    static std::vector<DrawItem> Collect();
    static Rect PixelRect(const GameObject& gameObject);
};

} // namespace Engine::UI
