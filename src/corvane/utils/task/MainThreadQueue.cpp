#include "corvane/utils/task/MainThreadQueue.h"

namespace Corvane::Utils {

MainThreadQueue::~MainThreadQueue() {
    Destroy(std::move(m_Queued.head));
    Destroy(std::move(m_Spare));
}

void MainThreadQueue::Push(Job job) {
    std::lock_guard lock(m_Mutex);
    Chunk& chunk = WritableTail();
    chunk.jobs[chunk.end].emplace(std::move(job));
    ++chunk.end;
}

MainThreadQueue::Chunk& MainThreadQueue::WritableTail() {
    if (m_Queued.tail != nullptr && m_Queued.tail->end < kChunkJobs) {
        return *m_Queued.tail;
    }
    std::unique_ptr<Chunk> chunk =
        m_Spare ? std::exchange(m_Spare, std::move(m_Spare->next)) : std::make_unique<Chunk>();
    Chunk* added = chunk.get();
    if (m_Queued.tail != nullptr) {
        m_Queued.tail->next = std::move(chunk);
    } else {
        m_Queued.head = std::move(chunk);
    }
    m_Queued.tail = added;
    return *added;
}

bool MainThreadQueue::IsNull(const Job& job) {
    return std::visit([](const auto& action) { return !action; }, job);
}

void MainThreadQueue::Run(const Job& job) {
    std::visit([](const auto& action) { action(); }, job);
}

void MainThreadQueue::Drain() {
    for (ChunkList batch = TakeAll(); batch.head != nullptr; batch = TakeAll()) {
        RunAll(batch);
        Recycle(std::move(batch));
    }
}

void MainThreadQueue::RunAll(ChunkList& list) {
    for (Chunk* chunk = list.head.get(); chunk != nullptr; chunk = chunk->next.get()) {
        while (chunk->begin < chunk->end) {
            std::optional<Job>& slot = chunk->jobs[chunk->begin++];
            const Job action = std::move(*slot);
            slot.reset();
            if (IsNull(action)) {
                continue;
            }
            try {
                Run(action);
            } catch (...) {
                // The chunks before this one are spent; what remains starts here.
                while (list.head.get() != chunk) {
                    list.head = std::move(list.head->next);
                }
                PutBack(std::move(list));
                throw;
            }
        }
    }
}

void MainThreadQueue::Clear() {
    // Taken out under the lock, destroyed after it is released: an action's destructor may post.
    ChunkList dropped = TakeAll();
    Destroy(std::move(dropped.head));
}

MainThreadQueue::ChunkList MainThreadQueue::TakeAll() {
    std::lock_guard lock(m_Mutex);
    return std::exchange(m_Queued, ChunkList{});
}

void MainThreadQueue::PutBack(ChunkList list) {
    std::lock_guard lock(m_Mutex);
    if (m_Queued.head != nullptr) {
        list.tail->next = std::move(m_Queued.head);
        list.tail = m_Queued.tail;
    }
    m_Queued = std::move(list);
}

void MainThreadQueue::Recycle(ChunkList list) {
    // Every job of the list has run and been destroyed: the chunks are empty.
    for (Chunk* chunk = list.head.get(); chunk != nullptr; chunk = chunk->next.get()) {
        chunk->begin = 0;
        chunk->end = 0;
    }
    std::lock_guard lock(m_Mutex);
    list.tail->next = std::move(m_Spare);
    m_Spare = std::move(list.head);
}

void MainThreadQueue::Destroy(std::unique_ptr<Chunk> chain) noexcept {
    while (chain != nullptr) {
        chain = std::move(chain->next);
    }
}

} // namespace Corvane::Utils
