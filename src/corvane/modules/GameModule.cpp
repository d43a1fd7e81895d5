/*
 * Holds the framework's service shortcuts in static fields that fill on first read and stay filled
 * until ResetForTests clears them. The window stack is the exception: it is asked of UIModule each
 * time.
 */
#include "corvane/modules/GameModule.h"

#include "corvane/modules/ui/core/UIModule.h"

namespace Corvane {

Engine::ObjRef<RootModule> GameModule::m_Base;
std::shared_ptr<IResourceModule> GameModule::m_Resource;
std::shared_ptr<IAudioModule> GameModule::m_Audio;
std::shared_ptr<ITimerModule> GameModule::m_Timer;

RootModule* GameModule::Base() {
    if (!m_Base) {
        m_Base = RootModule::Instance();
    }
    return m_Base.Get();
}

std::shared_ptr<ITimerModule> GameModule::Timer() {
    return Get(m_Timer);
}

std::shared_ptr<IResourceModule> GameModule::Resource() {
    return Get(m_Resource);
}

std::shared_ptr<IAudioModule> GameModule::Audio() {
    return Get(m_Audio);
}

std::shared_ptr<IUIModule> GameModule::UI() {
    return UIModule::Instance();
}

// Drops only the references kept here; the modules themselves are not shut down.
void GameModule::ResetForTests() {
    m_Base = nullptr;
    m_Resource = nullptr;
    m_Audio = nullptr;
    m_Timer = nullptr;
}

} // namespace Corvane
