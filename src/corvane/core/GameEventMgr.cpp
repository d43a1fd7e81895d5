/*
 * Records accepted registrations in two parallel lists, where index i pairs an id with its
 * handler, and replays them as removals.
 */
#include "corvane/core/GameEventMgr.h"

namespace Corvane {

void GameEventMgr::AddEventImp(int eventType, AnyDelegate handler) {
    m_ListEventTypes.push_back(eventType);
    m_ListHandles.push_back(std::move(handler));
}

void GameEventMgr::Clear() {
    for (std::size_t i = 0; i < m_ListEventTypes.size(); ++i) {
        GameEvent::RemoveEventListener(m_ListEventTypes[i], m_ListHandles[i]);
    }
    // Emptied so that the destructor's own Clear finds nothing left to remove.
    m_ListEventTypes.clear();
    m_ListHandles.clear();
}

} // namespace Corvane
