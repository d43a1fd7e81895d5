/*
 * Routes registrations, removals and sends to the EventDelegateData of their event id through one
 * set of static tables. Adding creates an id's entry on demand, while removing and sending leave
 * an unknown id alone. Nothing here takes a lock, so calls must not overlap between threads.
 */
#include "corvane/core/EventDispatcher.h"

#include <algorithm>
#include <cstddef>

namespace Corvane {

EventDispatcher::Tables& EventDispatcher::Statics() {
    static Tables tables;
    return tables;
}

void EventDispatcher::FreeRetired(Tables& tables) {
    // An entry still dispatching has its Callback on the stack, so freeing it would destroy the
    // list being walked.
    std::erase_if(tables.m_Retired, [](const auto& entry) { return !entry->IsExecute(); });
}

EventDelegateData* EventDispatcher::Find(const Tables& tables, int eventType) {
    // The lower bound matters too: -1 cast to size_t would be a huge index, so negative ids are
    // hashed, like 4096 and up.
    if (eventType >= 0 && eventType < kIndexedIds) {
        const auto index = static_cast<std::size_t>(eventType);
        return index < tables.m_Indexed.size() ? tables.m_Indexed[index] : nullptr;
    }
    const auto entry = tables.m_EventTable.find(eventType);
    return entry != tables.m_EventTable.end() ? entry->second.get() : nullptr;
}

bool EventDispatcher::AddEventListener(int eventType, AnyDelegate handler) {
    Tables& tables = Statics();
    FreeRetired(tables);
    std::unique_ptr<EventDelegateData>& entry = tables.m_EventTable[eventType];
    if (!entry) {
        entry = std::make_unique<EventDelegateData>(eventType);
        if (eventType >= 0 && eventType < kIndexedIds) {
            const auto index = static_cast<std::size_t>(eventType);
            if (index >= tables.m_Indexed.size()) {
                tables.m_Indexed.resize(index + 1);
            }
            tables.m_Indexed[index] = entry.get();
        }
    }
    return entry->AddHandler(std::move(handler));
}

void EventDispatcher::RemoveEventListener(int eventType, const AnyDelegate& handler) {
    Tables& tables = Statics();
    FreeRetired(tables);
    if (EventDelegateData* entry = Find(tables, eventType)) {
        entry->RmvHandler(handler);
    }
}

void EventDispatcher::Dispatch(int eventType, std::span<const EventArgument> arguments, const void* signature) {
    Tables& tables = Statics();
    if (!tables.m_Retired.empty()) {
        FreeRetired(tables);
    }
    if (EventDelegateData* entry = Find(tables, eventType)) {
        entry->Callback(arguments, signature);
    }
}

void EventDispatcher::ClearEventTable() {
    Tables& tables = Statics();
    FreeRetired(tables);
    // Running entries are moved out first, since clearing the map destroys what it still owns;
    // m_Indexed is emptied with it, or its pointers would dangle.
    for (auto& [eventType, entry] : tables.m_EventTable) {
        if (entry->IsExecute()) {
            tables.m_Retired.push_back(std::move(entry));
        }
    }
    tables.m_EventTable.clear();
    tables.m_Indexed.clear();
}

} // namespace Corvane
