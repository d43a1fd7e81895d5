#pragma once

#include "engine/base/Exception.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine {

template <class T = void>
class Task;

namespace Detail {

class TaskOwner;

// True when `error` holds an OperationCanceledException.
bool IsOperationCanceled(const std::exception_ptr& error) noexcept;

// What every task frame keeps besides its value: its failure, the one coroutine awaiting it, the
// Task that owns it (none once it is forgotten) and its place among the live frames. A frame whose
// owner has gone frees itself when it ends, handing an unobserved failure to the scheduler.
class TaskPromiseBase {
    struct FinalAwaiter {
        TaskPromiseBase& promise;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return promise.Finish(); }
        void await_resume() const noexcept {}
    };

public:
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    // Eager: the body runs inside the call up to its first wait.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return FinalAwaiter{*this}; }
    void unhandled_exception() noexcept { m_Error = std::current_exception(); }

    bool IsDone() const noexcept { return m_Self.done(); }
    bool IsFaulted() const noexcept { return IsDone() && m_Error; }
    bool IsCanceled() const noexcept { return IsDone() && IsOperationCanceled(m_Error); }
    const std::exception_ptr& Error() noexcept {
        m_Observed = true;
        return m_Error;
    }

    // The coroutine resumed (by symmetric transfer) when this one ends. Only one may wait.
    void SetContinuation(std::coroutine_handle<> continuation);
    void ClearContinuation() noexcept { m_Continuation = {}; }

    // Test reset: destroys every frame that has not finished, outermost waiter first, and empties
    // the tasks that own them.
    static void DestroyUnfinishedFrames();

protected:
    TaskPromiseBase() noexcept;
    ~TaskPromiseBase();

    void Bind(std::coroutine_handle<> self) noexcept { m_Self = self; }
    // Called by an awaiter once it has taken the outcome. Answers whether the frame must go now
    // (its owner left while it was awaited); the caller then frees it after copying what it needs.
    bool EndAwait() noexcept;
    void Destroy() noexcept { m_Self.destroy(); }
    void RethrowIfFaulted() {
        m_Observed = true;
        if (m_Error) {
            std::rethrow_exception(m_Error);
        }
    }

private:
    friend class TaskOwner;

    std::coroutine_handle<> Finish() noexcept;
    void Free() noexcept;

    std::coroutine_handle<> m_Self;
    std::coroutine_handle<> m_Continuation;
    std::exception_ptr m_Error;
    TaskOwner* m_Owner = nullptr;
    bool m_Observed = false;
    TaskPromiseBase* m_Previous = nullptr;
    TaskPromiseBase* m_Next = nullptr;
};

// The ownership half of a Task: moving it moves the frame; dropping it leaves a running frame to
// finish on its own and frees a finished one.
class TaskOwner {
protected:
    TaskOwner() = default;
    explicit TaskOwner(TaskPromiseBase& promise) noexcept : m_Promise(&promise) { promise.m_Owner = this; }
    TaskOwner(TaskOwner&& other) noexcept : m_Promise(std::exchange(other.m_Promise, nullptr)) { Adopt(); }
    TaskOwner& operator=(TaskOwner&& other) noexcept;
    ~TaskOwner() { Release(); }

    void Release() noexcept;

    TaskPromiseBase* m_Promise = nullptr;

private:
    friend class TaskPromiseBase;

    void Adopt() noexcept {
        if (m_Promise != nullptr) {
            m_Promise->m_Owner = this;
        }
    }
};

template <class T>
class TaskPromise final : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept;

    template <class U = T>
    requires std::convertible_to<U&&, T>
    void return_value(U&& value) { m_Value.emplace(std::forward<U>(value)); }

    const T& Result() {
        RethrowIfFaulted();
        return *m_Value;
    }

    template <bool Move>
    T TakeResult() {
        const bool free = EndAwait();
        if (IsFaulted()) {
            const std::exception_ptr error = Error();
            if (free) {
                Destroy();
            }
            std::rethrow_exception(error);
        }
        T value = Take<Move>();
        if (free) {
            Destroy();
        }
        return value;
    }

private:
    template <bool Move>
    T Take() {
        if constexpr (Move) {
            return std::move(*m_Value);
        } else {
            return *m_Value;
        }
    }

    std::optional<T> m_Value;
};

template <>
class TaskPromise<void> final : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}

    void Result() { RethrowIfFaulted(); }

    template <bool Move>
    void TakeResult() {
        const bool free = EndAwait();
        const std::exception_ptr error = Error();
        if (free) {
            Destroy();
        }
        if (error) {
            std::rethrow_exception(error);
        }
    }
};

} // namespace Detail

// A coroutine that starts at once: the call runs its body up to the first wait, and a body that
// never waits has finished when the call returns. Awaiting a finished task does not suspend; a
// failure travels to whoever awaits it. A task dropped or forgotten before it ends runs on and
// frees itself; if it then fails, or was dropped failed without anyone having looked, the failure
// goes to TaskScheduler's unobserved-failure handler. Main thread only.
template <class T>
class [[nodiscard]] Task : private Detail::TaskOwner {
    // Where a task that was completed without a coroutine frame keeps its value.
    using ReadyValue = std::optional<std::conditional_t<std::is_void_v<T>, char, T>>;

    template <bool Move>
    class Awaiter {
    public:
        Awaiter(Detail::TaskPromise<T>* promise, ReadyValue* ready) noexcept : m_Promise(promise), m_Ready(ready) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        // Destroyed while still waiting only when its frame is torn down early.
        ~Awaiter() {
            if (m_Waiting) {
                m_Promise->ClearContinuation();
            }
        }

        bool await_ready() const {
            if (m_Ready->has_value()) {
                return true;
            }
            if (m_Promise == nullptr) {
                throw InvalidOperationException("The task has no coroutine to await.");
            }
            return m_Promise->IsDone();
        }
        void await_suspend(std::coroutine_handle<> continuation) {
            m_Promise->SetContinuation(continuation);
            m_Waiting = true;
        }
        T await_resume() {
            m_Waiting = false;
            if constexpr (!std::is_void_v<T>) {
                if (m_Ready->has_value()) {
                    if constexpr (Move) {
                        return std::move(**m_Ready);
                    } else {
                        return **m_Ready;
                    }
                }
            }
            return m_Promise->template TakeResult<Move>();
        }

    private:
        Detail::TaskPromise<T>* m_Promise;
        ReadyValue* m_Ready;
        bool m_Waiting = false;
    };

public:
    using promise_type = Detail::TaskPromise<T>;

    // An empty task: never completes, cannot be awaited.
    Task() = default;
    Task(Task&& other) noexcept : TaskOwner(std::move(other)), m_Ready(std::exchange(other.m_Ready, std::nullopt)) {}
    Task& operator=(Task&& other) noexcept {
        TaskOwner::operator=(std::move(other));
        m_Ready = std::exchange(other.m_Ready, std::nullopt);
        return *this;
    }

    // Completed at once, with no coroutine frame behind it.
    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        Task task;
        task.m_Ready.emplace(std::move(value));
        return task;
    }
    static Task CompletedTask() requires std::is_void_v<T> { co_return; }
    // The empty wait only makes these coroutines, so that the failure is held, not thrown.
    static Task FromException(std::exception_ptr error) {
        co_await std::suspend_never{};
        std::rethrow_exception(error);
    }
    static Task FromCanceled() {
        co_await std::suspend_never{};
        throw OperationCanceledException();
    }

    bool IsCompleted() const noexcept { return m_Ready.has_value() || (m_Promise != nullptr && m_Promise->IsDone()); }
    bool IsFaulted() const noexcept { return m_Promise != nullptr && m_Promise->IsFaulted(); }
    bool IsCanceled() const noexcept { return m_Promise != nullptr && m_Promise->IsCanceled(); }

    // The value of a completed task; rethrows its failure. InvalidOperationException before it ends.
    decltype(auto) Result() const {
        if constexpr (!std::is_void_v<T>) {
            if (m_Ready.has_value()) {
                return static_cast<const T&>(*m_Ready);
            }
        }
        RequireCompleted();
        return Promise()->Result();
    }
    // The failure of a completed task, or null.
    std::exception_ptr Exception() const {
        if (m_Ready.has_value()) {
            return nullptr;
        }
        RequireCompleted();
        return Promise()->Error();
    }

    // Lets the task run on by itself; this Task becomes empty.
    void Forget() noexcept {
        Release();
        m_Ready.reset();
    }

    // Calls `pump` (one frame, say) until the task completes, at most `maxPumps` times. Answers
    // whether it completed.
    template <class Pump>
    bool PumpUntilCompleted(Pump pump, int maxPumps) const {
        for (int i = 0; i < maxPumps && !IsCompleted(); ++i) {
            pump();
        }
        return IsCompleted();
    }

    Awaiter<false> operator co_await() & noexcept { return Awaiter<false>(Promise(), &m_Ready); }
    Awaiter<true> operator co_await() && noexcept { return Awaiter<true>(Promise(), &m_Ready); }

private:
    friend promise_type;
    explicit Task(promise_type& promise) noexcept : TaskOwner(promise) {}

    promise_type* Promise() const noexcept { return static_cast<promise_type*>(m_Promise); }
    void RequireCompleted() const {
        if (!IsCompleted()) {
            throw InvalidOperationException("The task has not completed.");
        }
    }

    ReadyValue m_Ready;
};

namespace Detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    Bind(std::coroutine_handle<TaskPromise>::from_promise(*this));
    return Task<T>(*this);
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    Bind(std::coroutine_handle<TaskPromise>::from_promise(*this));
    return Task<void>(*this);
}

} // namespace Detail

} // namespace Engine
