#include "corvane/utils/task/MainThreadQueue.h"

#include <iterator>

namespace Corvane::Utils {

void MainThreadQueue::Enqueue(Engine::Action<> action) {
    std::lock_guard lock(m_Mutex);
    m_Actions.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    // The storage of the last drain, so that the posting side does not grow the queue from nothing
    // (under the lock) every frame. A drain from inside an action just starts with none.
    std::vector<Action> batch = std::move(m_Spare);
    while (TakeAll(batch)) {
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const Action action = std::move(batch[i]);
            if (!action) {
                continue;
            }
            try {
                action();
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
    std::vector<Action> dropped;
    std::lock_guard lock(m_Mutex);
    dropped.swap(m_Actions);
}

bool MainThreadQueue::TakeAll(std::vector<Action>& batch) {
    std::lock_guard lock(m_Mutex);
    batch.swap(m_Actions);
    return !batch.empty();
}

void MainThreadQueue::PutBack(std::vector<Action>& batch, std::size_t from) {
    const auto rest = batch.begin() + static_cast<std::ptrdiff_t>(from);
    std::lock_guard lock(m_Mutex);
    m_Actions.insert(m_Actions.begin(), std::make_move_iterator(rest), std::make_move_iterator(batch.end()));
}

} // namespace Corvane::Utils
