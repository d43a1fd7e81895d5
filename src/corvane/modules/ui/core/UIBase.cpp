/*
 * Holds the element's lazily created event scope and the access to its first user value.
 */
#include "corvane/modules/ui/core/UIBase.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(UIBase, Engine::Type::Class<UIBase>("Corvane", "UIBase"))

const Engine::Boxed& UIBase::UserData() const {
    // Returned by reference, so the empty value must outlive the call.
    static const Engine::Boxed none;
    return userDataList.empty() ? none : userDataList.front();
}

GameEventMgr& UIBase::EventMgr() {
    if (!m_EventMgr) {
        m_EventMgr = std::make_unique<GameEventMgr>();
    }
    return *m_EventMgr;
}

void UIBase::RemoveAllUIEvent() {
    if (m_EventMgr) {
        m_EventMgr->Clear();
    }
}

} // namespace Corvane
