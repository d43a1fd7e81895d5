#pragma once

#include "corvane/modules/ui/adapter/AdapterMatchMode.h"
#include "corvane/utils/singleton/SingleMonoInstance.h"
#include "engine/loop/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjRef.h"
#include "engine/ui/CanvasScaler.h"

namespace Corvane {

// Measures the screen once, when it is created: the whole screen and its safe area in pixels, which
// side of the design resolution the canvas matches, and from that the areas in UI units (the whole
// screen, the safe area, the design-aspect and threshold-aspect areas centred in it, the notch
// strips). The adaptation components size their rectangles from these. Later screen changes are
// not followed, except that the orientation is read when asked. Main thread only.
class UIAdapterModule final : public Utils::SingleMonoInstance<UIAdapterModule> {
    ENGINE_OBJECT(UIAdapterModule)
public:
    UIAdapterModule() = default;

    AdapterMatchMode matchMode() const noexcept { return m_MatchMode; }
    const Engine::Rect& screenAreaRect() const noexcept { return m_ScreenAreaRect; }
    const Engine::Rect& screenSafeAreaRect() const noexcept { return m_ScreenSafeAreaRect; }
    const Engine::Rect& uiTotalAreaRect() const noexcept { return m_UITotalAreaRect; }
    const Engine::Rect& uiSafeAreaRect() const noexcept { return m_UISafeAreaRect; }
    const Engine::Rect& uiAreaRect() const noexcept { return m_UIAreaRect; }
    const Engine::Rect& uiThreadAreaRect() const noexcept { return m_UIThreadAreaRect; }
    const Engine::Rect& notchTopRect() const noexcept { return m_NotchTopRect; }
    const Engine::Rect& notchBottomAreaRect() const noexcept { return m_NotchBottomAreaRect; }

    // The safe area in UI units on a portrait screen that matches the width, or a landscape (or
    // square) one that matches the height; otherwise the threshold area.
    Engine::Rect GetUISafeRect() const;
    float GetThreadRate() const;
    Engine::Vector2 GetThreadOffset() const;
    Engine::Vector2 GetNotchOffset() const noexcept { return m_NotchOffset; }
    float GetUIAdapterScaleRate() const;
    // Orthographic half-heights for the camera; NullReferenceException without one.
    float GetSafeAreaCameraSize(const Engine::Camera* camera, float halfOfHeight) const;
    float GetUIAreaCameraSize(const Engine::Camera* camera, float halfOfHeight) const;
    float GetUIThreadAreaCameraSize(const Engine::Camera* camera, float halfOfHeight) const;

    // Sets the scaler's match and insets the UI root by the screen's safe area.
    void DoCanvasAdapter(Engine::UI::CanvasScaler* canvasScaler) const;

    Engine::Vector2 designResolution{750, 1334};
    Engine::Vector2 thresholdResolution{750, 1334};
    // The UI root DoCanvasAdapter insets; the UI module's instance root when not set.
    Engine::ObjRef<Engine::Transform> UIRoot;

protected:
    void DoAwake() override;

private:
    // GameFrameworkException unless both resolutions have a positive finite size.
    void RequireResolutions() const;
    void Init();

    bool m_IsSimulateNotchScreen = false;
    AdapterMatchMode m_MatchMode = AdapterMatchMode::MATCH_WIDTH;
    Engine::Rect m_ScreenAreaRect;
    Engine::Rect m_ScreenSafeAreaRect;
    Engine::Rect m_UITotalAreaRect;
    Engine::Rect m_UISafeAreaRect;
    Engine::Rect m_UIAreaRect;
    Engine::Rect m_UIThreadAreaRect;
    Engine::Rect m_NotchTopRect;
    Engine::Rect m_NotchBottomAreaRect;
    Engine::Vector2 m_NotchOffset;
};

} // namespace Corvane
