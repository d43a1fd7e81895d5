#pragma once

namespace Engine {

// Something a loop point asks, each time it runs, whether its wait is over. Registered pollers
// are asked in registration order, first in first out with the point's posted work, until they
// answer true; the point then forgets them.
class LoopPoller {
public:
    // Must not throw. The poller may be destroyed by what it does before it answers true (a
    // resumed coroutine leaving its wait), so an implementation touches nothing of itself then.
    virtual bool Poll() noexcept = 0;

protected:
    LoopPoller() = default;
    LoopPoller(const LoopPoller&) = default;
    LoopPoller& operator=(const LoopPoller&) = default;
    ~LoopPoller() = default;
};

} // namespace Engine
