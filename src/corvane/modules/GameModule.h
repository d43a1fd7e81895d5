#pragma once

#include "corvane/modules/RootModule.h"
#include "corvane/modules/audio/IAudioModule.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/modules/res/IResourceModule.h"
#include "corvane/modules/timer/ITimerModule.h"
#include "corvane/modules/ui/core/IUIModule.h"
#include "engine/scene/ObjRef.h"

#include <memory>

namespace Corvane {

// Shortcuts to the framework's services. Each is resolved once and kept: the module system formats
// a name and looks a class up on every request, so frequent callers come here.
class GameModule {
public:
    // The root component of the loaded scenes.
    static RootModule* Base();
    static std::shared_ptr<IResourceModule> Resource();
    static std::shared_ptr<IAudioModule> Audio();
    static std::shared_ptr<ITimerModule> Timer();
    // The window stack, read anew each time: the first read creates it and binds it to "UIRoot".
    static std::shared_ptr<IUIModule> UI();

    static void ResetForTests();

private:
    // Resolves into `cache` when it is empty; a null answer is not kept, so the next read asks again.
    template <class T>
    static std::shared_ptr<T> Get(std::shared_ptr<T>& cache) {
        if (!cache) {
            cache = ModuleSystem::GetModule<T>();
        }
        return cache;
    }

    static Engine::ObjRef<RootModule> m_Base;
    static std::shared_ptr<IResourceModule> m_Resource;
    static std::shared_ptr<IAudioModule> m_Audio;
    static std::shared_ptr<ITimerModule> m_Timer;
};

} // namespace Corvane
