#pragma once

#include "engine/base/Delegate.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace Corvane::Utils {

// A first-in, first-out queue of actions that any thread posts to and the main thread runs. One
// lock guards it; no action runs, and no action is destroyed, while the lock is held. Actions are
// kept in fixed chunks that the drain gives back for reuse, so a post moves one action and never
// the ones queued before it: the lock is held for about the same short time by every post.
class MainThreadQueue {
public:
    // A callable posted as it is, not as a delegate: nothing compares queued actions, so a post
    // needs no identity.
    template <class F>
    static constexpr bool PlainAction =
        std::is_invocable_v<std::decay_t<F>&> && !std::is_same_v<std::decay_t<F>, Engine::Action<>>;

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;
    ~MainThreadQueue();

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

    static constexpr std::size_t kChunkJobs = 64;

    // Jobs [begin, end) are queued; a chunk is filled from the front and run from the front.
    struct Chunk {
        std::array<std::optional<Job>, kChunkJobs> jobs;
        std::size_t begin = 0;
        std::size_t end = 0;
        std::unique_ptr<Chunk> next;
    };

    // A chain of chunks, oldest first.
    struct ChunkList {
        std::unique_ptr<Chunk> head;
        Chunk* tail = nullptr;
    };

    void Push(Job job);
    // Under the lock: the chunk the next post goes into.
    Chunk& WritableTail();
    ChunkList TakeAll();
    // Runs the jobs of the list in order; on an exception the rest goes back in front of the queue.
    void RunAll(ChunkList& list);
    // Queues what is left of the list again, in front of what was posted meanwhile.
    void PutBack(ChunkList list);
    void Recycle(ChunkList list);
    static bool IsNull(const Job& job);
    static void Run(const Job& job);
    // Unlinks chunk by chunk, so a long chain is not destroyed recursively.
    static void Destroy(std::unique_ptr<Chunk> chain) noexcept;

    std::mutex m_Mutex;
    ChunkList m_Queued;
    // Emptied chunks, handed to the posting side before any new one is made.
    std::unique_ptr<Chunk> m_Spare;
};

} // namespace Corvane::Utils
