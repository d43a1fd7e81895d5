#pragma once

#include "engine/base/Delegate.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace Engine {

// A multicast delegate: handlers run in the order added; duplicates are allowed; removal takes out
// the last equal handler. A raise walks the list as it was when the raise began, so handlers may
// add or remove handlers (even themselves) while it runs; an exception stops the walk.
//
// A handler bound to an object that is gone (Delegate::Expired) is skipped by a raise, matches no
// removal or lookup (a new object at the freed one's address is another object), is not counted,
// and is dropped the next time the list is rebuilt (at an add or a removal).
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler handler) {
        if (!handler) {
            return;
        }
        auto next = LiveCopy();
        next->push_back(std::move(handler));
        m_Handlers = std::move(next);
    }

    // Answers whether a handler was removed.
    bool Remove(const Handler& handler) {
        if (!m_Handlers || !handler || handler.Expired()) {
            return false;
        }
        const auto found = std::find_if(m_Handlers->rbegin(), m_Handlers->rend(),
                                        [&handler](const Handler& h) { return IsLiveMatch(h, handler); });
        if (found == m_Handlers->rend()) {
            return false;
        }
        const Handler* removed = &*found;
        auto next = std::make_shared<List>();
        for (const Handler& h : *m_Handlers) {
            if (&h != removed && !h.Expired()) {
                next->push_back(h);
            }
        }
        m_Handlers = next->empty() ? nullptr : std::move(next);
        return true;
    }

    void Clear() noexcept { m_Handlers.reset(); }
    bool Empty() const noexcept { return Count() == 0; }
    std::size_t Count() const noexcept {
        return m_Handlers ? static_cast<std::size_t>(std::count_if(m_Handlers->begin(), m_Handlers->end(),
                                                                   [](const Handler& h) { return !h.Expired(); }))
                          : 0;
    }
    bool Contains(const Handler& handler) const {
        return m_Handlers && !handler.Expired() &&
               std::any_of(m_Handlers->begin(), m_Handlers->end(),
                           [&handler](const Handler& h) { return IsLiveMatch(h, handler); });
    }

    void Invoke(const Args&... args) const {
        const auto snapshot = m_Handlers;
        if (!snapshot) {
            return;
        }
        for (const Handler& handler : *snapshot) {
            handler(args...);
        }
    }
    void operator()(const Args&... args) const { Invoke(args...); }

    // A raise that asks keepGoing() before each handler and stops once it answers false: for an
    // owner that a handler may destroy, whose remaining handlers must not run against it.
    template <class KeepGoing>
    void InvokeWhile(const KeepGoing& keepGoing, const Args&... args) const {
        const auto snapshot = m_Handlers;
        if (!snapshot) {
            return;
        }
        for (const Handler& handler : *snapshot) {
            if (!keepGoing()) {
                return;
            }
            handler(args...);
        }
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

private:
    using List = std::vector<Handler>;

    static bool IsLiveMatch(const Handler& listed, const Handler& wanted) {
        return listed == wanted && !listed.Expired();
    }

    std::shared_ptr<List> LiveCopy() const {
        auto next = std::make_shared<List>();
        if (m_Handlers) {
            std::copy_if(m_Handlers->begin(), m_Handlers->end(), std::back_inserter(*next),
                         [](const Handler& h) { return !h.Expired(); });
        }
        return next;
    }

    std::shared_ptr<const List> m_Handlers;
};

} // namespace Engine
