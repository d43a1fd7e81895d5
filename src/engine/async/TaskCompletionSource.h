#pragma once

#include "engine/async/Task.h"
#include "engine/base/Exception.h"

#include <algorithm>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

namespace Detail {

// The outcome a completion source shares with the tasks waiting for it.
template <class T>
class CompletionState {
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<CompletionState> state) noexcept : m_State(std::move(state)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        // A wait torn down before it ended (its frame destroyed) leaves the list.
        ~Awaiter() {
            if (m_Continuation) {
                std::erase(m_State->m_Waiters, this);
            }
        }

        bool await_ready() const noexcept { return m_State->IsCompleted(); }
        void await_suspend(std::coroutine_handle<> continuation) {
            m_State->m_Waiters.push_back(this);
            m_Continuation = continuation;
        }
        T await_resume() const {
            if (m_State->m_Error) {
                std::rethrow_exception(m_State->m_Error);
            }
            if constexpr (!std::is_void_v<T>) {
                return *m_State->m_Value;
            }
        }

    private:
        friend class CompletionState;
        std::shared_ptr<CompletionState> m_State;
        std::coroutine_handle<> m_Continuation;
    };

    bool IsCompleted() const noexcept { return m_Value.has_value() || m_Error; }

    bool TrySetValue(Value value) {
        if (IsCompleted()) {
            return false;
        }
        m_Value.emplace(std::move(value));
        ResumeWaiters();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (error == nullptr) {
            throw ArgumentNullException("A task's failure cannot be null.");
        }
        if (IsCompleted()) {
            return false;
        }
        m_Error = std::move(error);
        ResumeWaiters();
        return true;
    }

private:
    // One at a time, in the order they began: a resumed waiter may end another one's wait.
    void ResumeWaiters() {
        while (!m_Waiters.empty()) {
            Awaiter* next = m_Waiters.front();
            m_Waiters.erase(m_Waiters.begin());
            std::exchange(next->m_Continuation, {}).resume();
        }
    }

    std::optional<Value> m_Value;
    std::exception_ptr m_Error;
    std::vector<Awaiter*> m_Waiters;
};

} // namespace Detail

// A task whose end is decided by code that is not a coroutine (the asset store's handles, say).
// Every Task() is its own task with its own copy of the value. Setting the outcome resumes the
// waiting tasks inside that call, in the order they began waiting. When the last copy of a source
// goes without an outcome, its tasks end with OperationCanceledException, so nothing waits for
// ever on a source that no longer exists. Main thread only.
template <class T = void>
class TaskCompletionSource {
    using State = Detail::CompletionState<T>;

public:
    using Value = typename State::Value;

    TaskCompletionSource() : m_Producer(std::make_shared<Producer>()) {}

    Engine::Task<T> Task() const { return Await(m_Producer->state); }
    bool IsCompleted() const noexcept { return m_Producer->state->IsCompleted(); }

    bool TrySetResult() requires std::is_void_v<T> { return m_Producer->state->TrySetValue({}); }
    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(std::type_identity_t<U> value) {
        return m_Producer->state->TrySetValue(std::move(value));
    }
    bool TrySetException(std::exception_ptr error) { return m_Producer->state->TrySetException(std::move(error)); }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

    // The same, raising InvalidOperationException when the outcome was already set.
    void SetResult() requires std::is_void_v<T> { Require(TrySetResult()); }
    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(std::type_identity_t<U> value) {
        Require(TrySetResult<U>(std::move(value)));
    }
    void SetException(std::exception_ptr error) { Require(TrySetException(std::move(error))); }
    void SetCanceled() { Require(TrySetCanceled()); }

private:
    struct Producer {
        std::shared_ptr<State> state = std::make_shared<State>();
        ~Producer() {
            if (!state->IsCompleted()) {
                state->TrySetException(std::make_exception_ptr(OperationCanceledException()));
            }
        }
    };

    static Engine::Task<T> Await(std::shared_ptr<State> state) {
        co_return co_await typename State::Awaiter(std::move(state));
    }

    static void Require(bool set) {
        if (!set) {
            throw InvalidOperationException("The task has already completed.");
        }
    }

    std::shared_ptr<Producer> m_Producer;
};

} // namespace Engine
