#pragma once

#include "engine/base/Delegate.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

class CancellationTokenRegistration;

namespace Detail {

// The flag and callbacks a source shares with its tokens. The flag may be read from any thread;
// callbacks run on the thread that cancels, outside the lock.
class CancellationState {
public:
    bool IsCancellationRequested() const noexcept { return m_Canceled.load(std::memory_order_acquire); }

    // Runs the callbacks, last registered first. Every callback runs even when one throws; the
    // first exception is rethrown once they are done. Answers false when it was already cancelled.
    bool Cancel();
    // Answers the registration's id, or 0 when the state was already cancelled: the callback has
    // then run at once, on this thread.
    std::uint64_t Register(Action<> callback);
    void Unregister(std::uint64_t id);

private:
    struct Entry {
        std::uint64_t id;
        Action<> callback;
    };

    bool TakeLast(Action<>& callback);

    std::atomic<bool> m_Canceled{false};
    std::mutex m_Mutex;
    std::vector<Entry> m_Callbacks;
    std::uint64_t m_NextId = 1;
};

} // namespace Detail

// Tells awaiting code that its work is no longer wanted. A default token (None) is never
// cancelled. Tokens are cheap to copy; copies from one source compare equal.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const noexcept { return m_State && m_State->IsCancellationRequested(); }
    bool CanBeCanceled() const noexcept { return m_State != nullptr; }
    // Raises OperationCanceledException once cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Calls `callback` when the token is cancelled, or at once when it already is. The callback
    // stays registered while the answered registration lives.
    [[nodiscard]] CancellationTokenRegistration Register(Action<> callback) const;

    friend bool operator==(const CancellationToken&, const CancellationToken&) = default;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : m_State(std::move(state)) {}

    std::shared_ptr<Detail::CancellationState> m_State;
};

// Owns one callback registration; destroying or disposing it takes the callback out. A callback
// that is already running is not waited for.
class [[nodiscard]] CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    ~CancellationTokenRegistration() { Dispose(); }

    void Dispose() noexcept;

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id)
        : m_State(std::move(state)), m_Id(id) {}

    std::weak_ptr<Detail::CancellationState> m_State;
    std::uint64_t m_Id = 0;
};

} // namespace Engine
