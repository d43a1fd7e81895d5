#pragma once

#include "engine/async/Task.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"
#include "launcher/LauncherView.h"

namespace Launcher {

// Runs the loading view and waits until it has finished and the game logic has said it is ready.
// Nothing follows the wait: what comes next is the logic's.
class SceneLauncher final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(SceneLauncher)
public:
    // Editor-set; required.
    Engine::ObjRef<Launcher::LauncherView> LauncherView;

    // Set by the game logic once it is ready; nothing in the launcher resets it, so it holds for
    // the whole run, across scene loads.
    static bool isPrepare;

    // Between the start step and the moment the view has completed with isPrepare set.
    bool IsWaiting() const noexcept { return m_Waiting; }

    static void ResetForTests();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool IsReady() const;
    // Polled at the update point. The wait ends quietly once the launcher or its view is gone, so
    // it never outlives them.
    static Engine::Task<> WaitUntilReady(Engine::ObjRef<SceneLauncher> self);

    bool m_Waiting = false;
};

} // namespace Launcher
