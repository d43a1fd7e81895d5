#pragma once

#include "engine/base/Delegate.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace Corvane::Utils {

// A first-in, first-out queue of actions that any thread posts to and the main thread runs. One
// lock guards it; no action runs, and no action is destroyed, while the lock is held.
class MainThreadQueue {
public:
    // Any thread. Null actions are kept, and skipped when their turn comes.
    void Enqueue(Engine::Action<> action);

    // Main thread. Runs the queued actions until the queue is empty, actions posted while it runs
    // included. An action's exception ends the drain and goes on to the caller; the actions after
    // it stay queued, ahead of those posted since. An action that posts itself again each time
    // keeps the drain from ending.
    void Drain();

    // Drops every queued action without running it.
    void Clear();

private:
    using Action = Engine::Action<>;

    // Swaps the queue into an empty batch; answers whether there was anything.
    bool TakeAll(std::vector<Action>& batch);
    // Queues batch[from...] again in front of what was posted meanwhile.
    void PutBack(std::vector<Action>& batch, std::size_t from);

    std::mutex m_Mutex;
    std::vector<Action> m_Actions;
    // Main thread only: empty storage kept from the last drain.
    std::vector<Action> m_Spare;
};

} // namespace Corvane::Utils
