#pragma once

#include "engine/base/Delegate.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Corvane::Utils {

// A first-in, first-out queue of actions that any thread posts to and the main thread runs. One
// lock guards it; no action runs, and no action is destroyed, while the lock is held.
class MainThreadQueue {
public:
    // A callable posted as it is, not as a delegate: nothing compares queued actions, so a post
    // needs no identity.
    template <class F>
    static constexpr bool PlainAction =
        std::is_invocable_v<std::decay_t<F>&> && !std::is_same_v<std::decay_t<F>, Engine::Action<>>;

    // Any thread. Null actions are kept, and skipped when their turn comes.
    void Enqueue(Engine::Action<> action) { Push(Job(std::in_place_index<1>, std::move(action))); }
    template <class F>
    requires PlainAction<F>
    void Enqueue(F&& action) { Push(Job(std::in_place_index<0>, std::forward<F>(action))); }

    // Main thread. Runs the queued actions until the queue is empty, actions posted while it runs
    // included. An action's exception ends the drain and goes on to the caller; the actions after
    // it stay queued, ahead of those posted since. An action that posts itself again each time
    // keeps the drain from ending.
    void Drain();

    // Drops every queued action without running it.
    void Clear();

private:
    using Job = std::variant<std::function<void()>, Engine::Action<>>;

    void Push(Job job);
    static bool IsNull(const Job& job);
    static void Run(const Job& job);
    // Swaps the queue into an empty batch; answers whether there was anything.
    bool TakeAll(std::vector<Job>& batch);
    // Queues batch[from...] again in front of what was posted meanwhile.
    void PutBack(std::vector<Job>& batch, std::size_t from);

    std::mutex m_Mutex;
    std::vector<Job> m_Actions;
    // Main thread only: empty storage kept from the last drain.
    std::vector<Job> m_Spare;
};

} // namespace Corvane::Utils
