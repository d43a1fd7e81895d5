#pragma once

#include "corvane/modules/ui/core/UIWindow.h"

// The sample's one window: a panel with a title, a progress bar and a safe-area child holding a
// button that plays the click and closes the window. It reports its depth and where its panel lies on the screen.
class SampleWindow final : public Corvane::UIWindow {
    ENGINE_TYPE(SampleWindow)
public:
    static constexpr const char* kPanel = "Assets/UI/SamplePanel.prefab.json";

protected:
    void OnCreate() override;
    void OnRefresh() override;
};
