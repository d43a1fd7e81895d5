#include "corvane/utils/task/MainThreadQueue.h"

#include <iterator>

namespace Corvane::Utils {

void MainThreadQueue::Push(Job job) {
    std::lock_guard lock(m_Mutex);
    m_Actions.push_back(std::move(job));
}

bool MainThreadQueue::IsNull(const Job& job) {
    return std::visit([](const auto& action) { return !action; }, job);
}

void MainThreadQueue::Run(const Job& job) {
    std::visit([](const auto& action) { action(); }, job);
}

void MainThreadQueue::Drain() {
    // The storage of the last drain, so that the posting side does not grow the queue from nothing
    // (under the lock) every frame. A drain from inside an action just starts with none.
    std::vector<Job> batch = std::move(m_Spare);
    while (TakeAll(batch)) {
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const Job action = std::move(batch[i]);
            if (IsNull(action)) {
                continue;
            }
            try {
                Run(action);
            } catch (...) {
                PutBack(batch, i + 1);
                throw;
            }
        }
        // Keeps its capacity, which the next swap hands back to the posting side.
        batch.clear();
    }
    m_Spare = std::move(batch);
}

void MainThreadQueue::Clear() {
    // Declared before the lock, so the actions are destroyed after it is released.
    std::vector<Job> dropped;
    std::lock_guard lock(m_Mutex);
    dropped.swap(m_Actions);
}

bool MainThreadQueue::TakeAll(std::vector<Job>& batch) {
    std::lock_guard lock(m_Mutex);
    batch.swap(m_Actions);
    return !batch.empty();
}

void MainThreadQueue::PutBack(std::vector<Job>& batch, std::size_t from) {
    const auto rest = batch.begin() + static_cast<std::ptrdiff_t>(from);
    std::lock_guard lock(m_Mutex);
    m_Actions.insert(m_Actions.begin(), std::make_move_iterator(rest), std::make_move_iterator(batch.end()));
}

} // namespace Corvane::Utils
