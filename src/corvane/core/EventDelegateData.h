#pragma once

#include "corvane/core/AnyDelegate.h"

#include <span>
#include <vector>

namespace Corvane {

// The listeners of one event id, in registration order, whatever their parameter lists. While a
// dispatch of the event is under way the list is left alone: adds and removals wait in their own
// lists until the outermost dispatch ends, so every walk sees the list it began with.
//
// A listener whose object is gone (AnyDelegate::Expired) is skipped by a dispatch, matches no add
// or removal (a new object at a freed one's address is another object), and is dropped from the
// list at the next add or removal for the id that is not made during a dispatch, or at the end of
// a dispatch that queued changes; a dispatch alone does not pay for looking.
class EventDelegateData {
public:
    explicit EventDelegateData(int eventType) : m_EventType(eventType) {}

    int EventType() const noexcept { return m_EventType; }
    // True while at least one dispatch of the event is under way.
    bool IsExecute() const noexcept { return m_IsExecute; }

    // False, changing nothing, when an equal listener is current; a listener waiting to be removed
    // still counts as current, one waiting to be added does not.
    bool AddHandler(AnyDelegate handler);
    // Takes out the first equal listener (at the end of the dispatch when one is under way).
    void RmvHandler(const AnyDelegate& handler);

    // Calls, in order, every current listener whose parameters fit the arguments (whose list of
    // types the signature names, see kEventSignature). An exception from a listener ends the walk
    // and goes on to the caller, after the end of the dispatch.
    void Callback(std::span<const EventArgument> arguments = {}, const void* signature = nullptr);

private:
    class DispatchScope;

    // The end of a dispatch: the outermost one applies the queued adds, then the queued removals.
    // Inline, since a send that edits nothing ends here.
    void CheckModify() {
        if (--m_Depth > 0) {
            return;
        }
        m_IsExecute = false;
        if (m_Dirty) {
            ApplyQueued();
        }
    }
    void ApplyQueued();
    void DropExpired();
    static std::vector<AnyDelegate>::iterator FindLive(std::vector<AnyDelegate>& list, const AnyDelegate& handler);
    static void RemoveFirst(std::vector<AnyDelegate>& list, const AnyDelegate& handler);

    const int m_EventType;
    std::vector<AnyDelegate> m_ListExist;
    std::vector<AnyDelegate> m_AddList;
    std::vector<AnyDelegate> m_DeleteList;
    bool m_IsExecute = false;
    bool m_Dirty = false;
    int m_Depth = 0;
};

} // namespace Corvane
