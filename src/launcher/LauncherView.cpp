/*
 * Animates a loading bar from one coroutine: Awake resolves the child widgets by path,
 * StartLoading starts the routine by name, and each step adds a random amount, redraws the fill
 * and the label, then sleeps. The percentage lives in the object, not in the routine. The
 * completed flag, which SceneLauncher polls, is set after the last sleep.
 */
#include "launcher/LauncherView.h"

#include "corvane/utils/Utility.h"
#include "engine/base/Exception.h"
#include "engine/base/Random.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <string>

namespace Launcher {
namespace {

constexpr int kFullProgress = 100;
constexpr float kStepSeconds = 0.1f;

// The part the progress routine draws on; a view built without it cannot show anything, so the
// routine stops with an error that names the missing path.
template <class T>
T& Require(const Engine::ObjRef<T>& part, std::string_view path) {
    T* found = part.Get();
    if (found == nullptr) {
        throw Engine::NullReferenceException("LauncherView has no " + T::StaticType().Name() + " at '" +
                                             std::string(path) + "'.");
    }
    return *found;
}

} // namespace

ENGINE_DEFINE_COMPONENT(LauncherView, "Launcher", Engine::MonoBehaviour)

LauncherView::LauncherView() {
    // StartCoroutine is given this same string, both here and in SceneLauncher, so a rename must
    // change all three places.
    RegisterRoutine("OnLoading", &LauncherView::OnLoading);
}

void LauncherView::Awake() {
    // A missing part leaves a null reference without complaint here; the fill and the label fail
    // later, at OnLoading's first draw.
    m_ImageProgressBar = FindChildComponent<Engine::UI::Image>(kProgressBarPath);
    m_ImageProgressFill = FindChildComponent<Engine::UI::Image>(kProgressFillPath);
    m_TMPProgress = FindChildComponent<Engine::UI::TextLabel>(kProgressTextPath);
    m_TMPVersion = FindChildComponent<Engine::UI::TextLabel>(kVersionTextPath);
}

void LauncherView::StartLoading() {
    StartCoroutine("OnLoading");
}

void LauncherView::Close() {
    Destroy(GetGameObject());
}

template <class T>
T* LauncherView::FindChildComponent(std::string_view path) const {
    const Engine::Transform* child = GetTransform()->Find(path);
    return child != nullptr ? child->GetGameObject()->GetComponent<T>() : nullptr;
}

Engine::Routine LauncherView::OnLoading() {
    while (m_LoadingProgress < kFullProgress) {
        // The clamp keeps the last step from passing 100: 95 plus 12 gives 100, a fill of 1.
        m_LoadingProgress = std::min(m_LoadingProgress + Engine::Random::Range(1, 20), kFullProgress);
        Require(m_ImageProgressFill, kProgressFillPath).SetFillAmount(static_cast<float>(m_LoadingProgress) * 0.01f);
        Require(m_TMPProgress, kProgressTextPath)
            .SetText(*Corvane::Utils::Utility::Text::Format("Loading.....[{0}%]", m_LoadingProgress));
        co_yield Engine::WaitForSeconds{kStepSeconds};
    }
    m_LoadingCompleted = true;
}

} // namespace Launcher
