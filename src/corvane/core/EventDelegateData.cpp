/*
 * Keeps one event's listener list and lets listeners change it while it is being walked. Callback
 * opens a scope that raises the depth and the executing flag; until the flag drops, adds and
 * removals go to queues instead of the list. The scope's destructor calls CheckModify, which
 * merges the queues once the depth is back to zero.
 */
#include "corvane/core/EventDelegateData.h"

#include <algorithm>

namespace Corvane {

// Holds one dispatch open; its end runs however the walk is left.
class EventDelegateData::DispatchScope {
public:
    explicit DispatchScope(EventDelegateData& data) : m_Data(data) {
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
    if (std::find(m_ListExist.begin(), m_ListExist.end(), handler) != m_ListExist.end()) {
        return false;
    }
    if (m_IsExecute) {
        m_AddList.push_back(std::move(handler));
        m_Dirty = true;
    } else {
        m_ListExist.push_back(std::move(handler));
    }
    return true;
}

void EventDelegateData::RmvHandler(const AnyDelegate& handler) {
    if (m_IsExecute) {
        m_DeleteList.push_back(handler);
        m_Dirty = true;
    } else {
        RemoveFirst(m_ListExist, handler);
    }
}

void EventDelegateData::Callback(std::span<const EventArgument> arguments) {
    const DispatchScope scope(*this);
    for (const AnyDelegate& handler : m_ListExist) {
        handler.TryInvoke(arguments);
    }
}

void EventDelegateData::CheckModify() {
    // A listener may send the same event again: at depth 2 the inner end leaves 1 and returns, so
    // the outer loop's iterators stay valid.
    if (--m_Depth > 0) {
        return;
    }
    m_IsExecute = false;
    if (!m_Dirty) {
        return;
    }
    m_Dirty = false;
    // Adds go first so that a listener both added and removed during the dispatch ends up absent:
    // [A] becomes [A, B], then [A].
    m_ListExist.insert(m_ListExist.end(), std::make_move_iterator(m_AddList.begin()),
                       std::make_move_iterator(m_AddList.end()));
    m_AddList.clear();
    for (const AnyDelegate& handler : m_DeleteList) {
        RemoveFirst(m_ListExist, handler);
    }
    m_DeleteList.clear();
}

void EventDelegateData::RemoveFirst(std::vector<AnyDelegate>& list, const AnyDelegate& handler) {
    const auto found = std::find(list.begin(), list.end(), handler);
    if (found != list.end()) {
        list.erase(found);
    }
}

} // namespace Corvane
