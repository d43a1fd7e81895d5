#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <string_view>

namespace Launcher {

// The loading view: a bar and a percentage that run to 100 in random steps of about a tenth of a
// second each. The progress is an animation; it follows no load.
class LauncherView final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(LauncherView)
public:
    // Where the view's parts sit below its own transform.
    static constexpr std::string_view kProgressBarPath = "SafeArea/Image_ProgressBar";
    static constexpr std::string_view kProgressFillPath = "SafeArea/Image_ProgressBar/Image_ProgressFill";
    static constexpr std::string_view kProgressTextPath = "SafeArea/Image_ProgressBar/Text (TMP)_Progress";
    static constexpr std::string_view kVersionTextPath = "SafeArea/Text (TMP)_Version";

    LauncherView();

    // True once 100 has been shown for one step.
    bool LoadingCompleted() const noexcept { return m_LoadingCompleted; }
    // Runs the progress routine on this view; a second run advances the same percentage.
    void StartLoading();
    // Destroys the view's scene object, and with it any running progress routine.
    void Close();

protected:
    void Awake() override;

private:
    // The component T of the child at path below this view, or null when either is missing.
    template <class T>
    T* FindChildComponent(std::string_view path) const;
    Engine::Routine OnLoading();

    Engine::ObjRef<Engine::UI::Image> m_ImageProgressBar;
    Engine::ObjRef<Engine::UI::Image> m_ImageProgressFill;
    Engine::ObjRef<Engine::UI::TextLabel> m_TMPProgress;
    Engine::ObjRef<Engine::UI::TextLabel> m_TMPVersion;
    int m_LoadingProgress = 0;
    bool m_LoadingCompleted = false;
};

} // namespace Launcher
