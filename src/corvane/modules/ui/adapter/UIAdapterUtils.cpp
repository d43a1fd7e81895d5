/*
 * Does the rectangle and pivot arithmetic that fits UI to a screen, without keeping state between
 * calls. The notch strips pick their side by asking the live screen for its orientation, not by
 * looking at the rectangles passed in.
 */
#include "corvane/modules/ui/adapter/UIAdapterUtils.h"

#include "engine/loop/Screen.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

Engine::Rect UIAdapterUtils::GetUIAreaRect(const Engine::Rect& safeAreaRect, const Engine::Vector2& designResolution,
                                           AdapterMatchMode adapterMatchMode) {
    const float ratio = designResolution.x / designResolution.y;
    const Engine::Rect& r = safeAreaRect;
    switch (adapterMatchMode) {
    case AdapterMatchMode::MATCH_HEIGHT: {
        // With a ratio of 2 and a 2400 by 1000 area at x 0, the width is 2000 and x is 200. A 1600
        // by 1000 area gives the same width with x at -200.
        const float width = r.height * ratio;
        return {r.x + (r.width - width) * 0.5f, r.y, width, r.height};
    }
    case AdapterMatchMode::MATCH_WIDTH: {
        const float height = r.width / ratio;
        return {r.x, r.y + (r.height - height) * 0.5f, r.width, height};
    }
    }
    return r;
}

void UIAdapterUtils::ChangePivot(Engine::RectTransform* rt, const Engine::Vector2& pivot) {
    if (rt == nullptr) {
        return;
    }
    const Engine::Rect rect = rt->rect();
    const Engine::Vector2 old = rt->pivot();
    const Engine::Vector3 scale = rt->localScale();
    // Going from pivot x 0 to 0.5 on an unscaled, unrotated width of 100 gives a shift of -50, so
    // the position moves by +50. Scale and rotation are applied because localPosition is in the
    // parent's space.
    const Engine::Vector3 shift = rt->localRotation() * Engine::Vector3{rect.width * (old.x - pivot.x) * scale.x,
                                                                        rect.height * (old.y - pivot.y) * scale.y, 0};
    const Engine::Vector3 place = rt->localPosition();
    rt->SetPivot(pivot);
    rt->SetLocalPosition(place - shift);
}

Engine::Rect UIAdapterUtils::CalculateNotchTopRect(const Engine::Rect& uiTotalArea, const Engine::Rect& uiSafeArea) {
    if (IsPortrait()) {
        return {0, uiSafeArea.y + uiSafeArea.height, uiTotalArea.width,
                uiTotalArea.height - (uiSafeArea.y + uiSafeArea.height)};
    }
    return {0, 0, uiSafeArea.x, uiTotalArea.height};
}

Engine::Rect UIAdapterUtils::CalculateNotchBottomRect(const Engine::Rect& uiTotalArea, const Engine::Rect& uiSafeArea) {
    if (IsPortrait()) {
        return {0, 0, uiTotalArea.width, uiSafeArea.y};
    }
    return {uiSafeArea.x + uiSafeArea.width, 0, uiTotalArea.width - (uiSafeArea.x + uiSafeArea.width),
            uiTotalArea.height};
}

bool UIAdapterUtils::IsPortrait() {
    return Engine::Screen::height() > Engine::Screen::width();
}

} // namespace Corvane
