#include "launcher/SceneLauncher.h"

#include "engine/async/WaitUntilAwaiter.h"
#include "engine/base/Exception.h"
#include "engine/scene/ComponentType.h"

namespace Launcher {

ENGINE_DEFINE_COMPONENT(SceneLauncher, "Launcher", Engine::MonoBehaviour,
                        .Add("LauncherView", &SceneLauncher::LauncherView))

bool SceneLauncher::isPrepare = false;

void SceneLauncher::Start() {
    Engine::ThrowIfNull(LauncherView, "SceneLauncher has no LauncherView: set it in the scene.");
    LauncherView->StartCoroutine("OnLoading");
    m_Waiting = true;
    WaitUntilReady(Engine::ObjRef<SceneLauncher>(this)).Forget();
}

void SceneLauncher::OnDestroy() {
    if (LauncherView) {
        LauncherView->Close();
    }
}

bool SceneLauncher::IsReady() const {
    return LauncherView->LoadingCompleted() && isPrepare;
}

Engine::Task<> SceneLauncher::WaitUntilReady(Engine::ObjRef<SceneLauncher> self) {
    // Named, not a temporary of the co_await expression: GCC 12 destroys such a temporary twice,
    // which would release the handle's hold on the launcher's life one time too many.
    const auto ready = [&self] {
        return !self || !self->LauncherView || self->IsReady();
    };
    co_await Engine::WaitUntil(ready);
    if (self) {
        self->m_Waiting = false;
    }
}

void SceneLauncher::ResetForTests() {
    isPrepare = false;
}

} // namespace Launcher
