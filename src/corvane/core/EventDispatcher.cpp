#include "corvane/core/EventDispatcher.h"

#include <algorithm>

namespace Corvane {

EventDispatcher::Tables& EventDispatcher::Statics() {
    static Tables tables;
    return tables;
}

void EventDispatcher::FreeRetired(Tables& tables) {
    std::erase_if(tables.m_Retired, [](const auto& entry) { return !entry->IsExecute(); });
}

bool EventDispatcher::AddEventListener(int eventType, AnyDelegate handler) {
    Tables& tables = Statics();
    FreeRetired(tables);
    std::unique_ptr<EventDelegateData>& entry = tables.m_EventTable[eventType];
    if (!entry) {
        entry = std::make_unique<EventDelegateData>(eventType);
    }
    return entry->AddHandler(std::move(handler));
}

void EventDispatcher::RemoveEventListener(int eventType, const AnyDelegate& handler) {
    Tables& tables = Statics();
    FreeRetired(tables);
    const auto entry = tables.m_EventTable.find(eventType);
    if (entry != tables.m_EventTable.end()) {
        entry->second->RmvHandler(handler);
    }
}

void EventDispatcher::Dispatch(int eventType, std::span<const EventArgument> arguments, const void* signature) {
    Tables& tables = Statics();
    if (!tables.m_Retired.empty()) {
        FreeRetired(tables);
    }
    const auto entry = tables.m_EventTable.find(eventType);
    if (entry != tables.m_EventTable.end()) {
        entry->second->Callback(arguments, signature);
    }
}

void EventDispatcher::ClearEventTable() {
    Tables& tables = Statics();
    FreeRetired(tables);
    for (auto& [eventType, entry] : tables.m_EventTable) {
        if (entry->IsExecute()) {
            tables.m_Retired.push_back(std::move(entry));
        }
    }
    tables.m_EventTable.clear();
}

} // namespace Corvane
