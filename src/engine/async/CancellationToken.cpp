/*
 * Implements cancellation as a flag plus a locked list of callbacks, shared by a source and its
 * tokens. A token registers through the state and wraps the id in a registration, which takes the
 * callback out when disposed. Cancel sets the flag first and then drains the list.
 */
#include "engine/async/CancellationToken.h"

#include "engine/base/Exception.h"

#include <algorithm>

namespace Engine {
namespace Detail {

bool CancellationState::Cancel() {
    // The exchange lets exactly one caller through, so concurrent calls cannot both drain the
    // list.
    if (m_Canceled.exchange(true, std::memory_order_acq_rel)) {
        return false;
    }
    std::exception_ptr firstError;
    Action<> callback;
    while (TakeLast(callback)) {
        try {
            // Runs with the mutex released, so a callback can register or unregister on this state
            // without deadlock.
            callback();
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
    return true;
}

// Taken one at a time, so that a callback may unregister one that has not run yet.
bool CancellationState::TakeLast(Action<>& callback) {
    std::lock_guard lock(m_Mutex);
    if (m_Callbacks.empty()) {
        return false;
    }
    callback = std::move(m_Callbacks.back().callback);
    m_Callbacks.pop_back();
    return true;
}

std::uint64_t CancellationState::Register(Action<> callback) {
    {
        std::lock_guard lock(m_Mutex);
        // Checked under the lock: a callback is either listed before Cancel's last look at the
        // list, or sees the flag set and runs below. Without this it could be added after the
        // drain and never run.
        if (!IsCancellationRequested()) {
            const std::uint64_t id = m_NextId++;
            m_Callbacks.push_back({id, std::move(callback)});
            return id;
        }
    }
    callback();
    return 0;
}

void CancellationState::Unregister(std::uint64_t id) {
    std::lock_guard lock(m_Mutex);
    const auto it = std::find_if(m_Callbacks.begin(), m_Callbacks.end(), [id](const Entry& e) { return e.id == id; });
    // An id whose callback was already taken by Cancel is simply not found.
    if (it != m_Callbacks.end()) {
        m_Callbacks.erase(it);
    }
}

} // namespace Detail

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationTokenRegistration CancellationToken::Register(Action<> callback) const {
    if (!callback) {
        throw ArgumentNullException("A cancellation callback cannot be null.");
    }
    // A token without a state is never cancelled, so the callback is dropped.
    if (!m_State) {
        return {};
    }
    const std::uint64_t id = m_State->Register(std::move(callback));
    // Ids start at 1; 0 means the callback has already run and nothing is left to unregister.
    if (id == 0) {
        return {};
    }
    return CancellationTokenRegistration(m_State, id);
}

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : m_State(std::move(other.m_State)), m_Id(std::exchange(other.m_Id, 0)) {}

CancellationTokenRegistration&
CancellationTokenRegistration::operator=(CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        // Takes out the callback held so far, which would otherwise stay registered with no owner.
        Dispose();
        m_State = std::move(other.m_State);
        m_Id = std::exchange(other.m_Id, 0);
    }
    return *this;
}

void CancellationTokenRegistration::Dispose() noexcept {
    if (m_Id == 0) {
        return;
    }
    // The state is held weakly; once it is gone, so are its callbacks.
    if (const auto state = m_State.lock()) {
        state->Unregister(m_Id);
    }
    m_State.reset();
    m_Id = 0;
}

} // namespace Engine
