#include "corvane/modules/GameModule.h"

namespace Corvane {

Engine::ObjRef<RootModule> GameModule::m_Base;

RootModule* GameModule::Base() {
    if (!m_Base) {
        m_Base = RootModule::Instance();
    }
    return m_Base.Get();
}

void GameModule::ResetForTests() {
    m_Base = nullptr;
}

} // namespace Corvane
