#pragma once

#include "engine/base/Delegate.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {

// A multicast delegate: handlers run in the order added; duplicates are allowed; removal takes out
// the last equal handler. A raise walks the list as it was when the raise began, so handlers may
// add or remove handlers (even themselves) while it runs; an exception stops the walk.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler handler) {
        if (!handler) {
            return;
        }
        auto next = m_Handlers ? std::make_shared<List>(*m_Handlers) : std::make_shared<List>();
        next->push_back(std::move(handler));
        m_Handlers = std::move(next);
    }

    // Answers whether a handler was removed.
    bool Remove(const Handler& handler) {
        if (!m_Handlers || !handler) {
            return false;
        }
        for (auto i = m_Handlers->size(); i-- > 0;) {
            if ((*m_Handlers)[i] == handler) {
                auto next = std::make_shared<List>(*m_Handlers);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                m_Handlers = next->empty() ? nullptr : std::move(next);
                return true;
            }
        }
        return false;
    }

    void Clear() noexcept { m_Handlers.reset(); }
    bool Empty() const noexcept { return !m_Handlers; }
    std::size_t Count() const noexcept { return m_Handlers ? m_Handlers->size() : 0; }
    bool Contains(const Handler& handler) const {
        return m_Handlers && std::find(m_Handlers->begin(), m_Handlers->end(), handler) != m_Handlers->end();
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
    std::shared_ptr<const List> m_Handlers;
};

} // namespace Engine
