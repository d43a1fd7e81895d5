#pragma once

#include "corvane/modules/ui/adapter/AdapterMatchMode.h"
#include "engine/loop/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

// The rectangle arithmetic of screen adaptation, in single precision and in the order written.
// Rectangles are (x, y, width, height) from the lower-left corner; portrait means the screen is
// taller than wide, so a square screen counts as landscape.
class UIAdapterUtils {
public:
    // The largest rectangle of the resolution's aspect inside safeAreaRect that keeps the matched
    // side, centred on the other; another mode leaves the rectangle as it is.
    static Engine::Rect GetUIAreaRect(const Engine::Rect& safeAreaRect, const Engine::Vector2& designResolution,
                                      AdapterMatchMode adapterMatchMode);
    // Moves the pivot and the position together, so the rectangle stays in place.
    static void ChangePivot(Engine::RectTransform* rt, const Engine::Vector2& pivot);
    // The strip beyond the top of the safe area (portrait) or left of it (landscape).
    static Engine::Rect CalculateNotchTopRect(const Engine::Rect& uiTotalArea, const Engine::Rect& uiSafeArea);
    // The strip below the safe area (portrait) or right of it (landscape).
    static Engine::Rect CalculateNotchBottomRect(const Engine::Rect& uiTotalArea, const Engine::Rect& uiSafeArea);
    // The screen as it is now.
    static bool IsPortrait();
};

} // namespace Corvane
