/*
 * Stores shared services by name and clears them together with the event table. Registration by
 * name overwrites, while the typed path goes through AddInterface and refuses duplicates.
 */
#include "corvane/core/EventMgr.h"

#include "engine/base/Exception.h"

namespace Corvane {

void EventMgr::RegWrapInterface(const Engine::NullableString& typeName, ErasedShared callerWrap) {
    if (typeName.IsNull()) {
        return;
    }
    m_EventEntryMap[*typeName] = EventEntryData{std::move(callerWrap)};
}

void EventMgr::AddInterface(const std::string& typeName, ErasedShared callerWrap) {
    if (!m_EventEntryMap.emplace(typeName, EventEntryData{std::move(callerWrap)}).second) {
        throw Engine::ArgumentException("An item with the same key has already been added. Key: " + typeName);
    }
}

void EventMgr::Init() {
    // Drops only the registry's ownership; a service lives on while something else shares it.
    m_EventEntryMap.clear();
    m_Dispatcher.ClearEventTable();
}

} // namespace Corvane
