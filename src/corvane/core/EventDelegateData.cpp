/*
 * Keeps the listeners of one event id and calls them for a send without letting the list change
 * under the walk. Callback opens a DispatchScope, whose destructor hands over to CheckModify;
 * edits made in between wait in queues that ApplyQueued merges once the outermost scope has
 * closed. Outside a dispatch an edit first drops expired listeners, then changes the list
 * directly.
 */
#include "corvane/core/EventDelegateData.h"

#include <algorithm>

namespace Corvane {

// Holds one dispatch open; its end runs however the walk is left.
class EventDelegateData::DispatchScope {
public:
    explicit DispatchScope(EventDelegateData& data) : m_Data(data) {
        // When a listener sends the same id again, the depth runs 1, 2, 1, 0, and queued edits
        // wait for the 0.
        ++m_Data.m_Depth;
        m_Data.m_IsExecute = true;
    }
    ~DispatchScope() { m_Data.CheckModify(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    EventDelegateData& m_Data;
};

bool EventDelegateData::AddHandler(AnyDelegate handler) {
    if (FindLive(m_ListExist, handler) != m_ListExist.end()) {
        return false;
    }
    if (m_IsExecute) {
        m_AddList.push_back(std::move(handler));
        m_Dirty = true;
    } else {
        DropExpired();
        m_ListExist.push_back(std::move(handler));
    }
    return true;
}

void EventDelegateData::RmvHandler(const AnyDelegate& handler) {
    // A listener whose object is gone is no longer listed, and may not take out a live one that
    // compares equal (another object at the same address).
    if (handler.Expired()) {
        return;
    }
    if (m_IsExecute) {
        // Queued without looking it up: the listener is still called if the walk has yet to reach
        // it, and a removal that matches nothing is ignored later.
        m_DeleteList.push_back(handler);
        m_Dirty = true;
    } else {
        DropExpired();
        RemoveFirst(m_ListExist, handler);
    }
}

void EventDelegateData::Callback(std::span<const EventArgument> arguments, const void* signature) {
    if (arguments.size() > AnyDelegate::kMaxArguments) {
        return; // no listener takes that many
    }
    const AnyDelegate::ArgumentValues values = AnyDelegate::ValuesOf(arguments);
    const DispatchScope scope(*this);
    for (const AnyDelegate& handler : m_ListExist) {
        handler.TryInvoke(arguments, values.data(), signature);
    }
}

void EventDelegateData::ApplyQueued() {
    m_Dirty = false;
    DropExpired();
    // Adds go in before removals, so a listener added once and removed once during the same
    // dispatch ends up absent, whichever call came first.
    m_ListExist.insert(m_ListExist.end(), std::make_move_iterator(m_AddList.begin()),
                       std::make_move_iterator(m_AddList.end()));
    m_AddList.clear();
    for (const AnyDelegate& handler : m_DeleteList) {
        RemoveFirst(m_ListExist, handler);
    }
    m_DeleteList.clear();
}

void EventDelegateData::DropExpired() {
    std::erase_if(m_ListExist, [](const AnyDelegate& listed) { return listed.Expired(); });
}

std::vector<AnyDelegate>::iterator EventDelegateData::FindLive(std::vector<AnyDelegate>& list,
                                                               const AnyDelegate& handler) {
    return std::find_if(list.begin(), list.end(),
                        [&handler](const AnyDelegate& listed) { return listed == handler && !listed.Expired(); });
}

void EventDelegateData::RemoveFirst(std::vector<AnyDelegate>& list, const AnyDelegate& handler) {
    const auto found = FindLive(list, handler);
    if (found != list.end()) {
        list.erase(found);
    }
}

} // namespace Corvane
