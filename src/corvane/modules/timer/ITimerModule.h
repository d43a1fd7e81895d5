#pragma once

#include "corvane/modules/timer/TimerHandler.h"
#include "engine/base/Type.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Corvane {

namespace Detail {

// Whether a timer's argument list is one array to hand over as it is, as a C# params call does.
template <class... A>
inline constexpr bool kIsTimerArgsArray = false;
template <class A>
inline constexpr bool kIsTimerArgsArray<A> =
    std::is_same_v<std::decay_t<A>, TimerArgs> || std::is_same_v<std::decay_t<A>, std::nullptr_t>;

} // namespace Detail

// One-shot and looping timers counted in seconds of scaled or unscaled frame time, named by ids
// from 1 upward. Operations on an id that no timer bears do nothing. Main thread only.
class ITimerModule {
    ENGINE_TYPE(ITimerModule)

public:
    virtual ~ITimerModule() = default;

    // The timer fires every time its time left reaches 0 or less; `args` is handed to each call.
    virtual int AddTimer(TimerHandler callback, float time, bool isLoop, bool isUnscaled, TimerArgs args) = 0;
    // Without arguments: the callback receives an empty array.
    int AddTimer(TimerHandler callback, float time, bool isLoop = false, bool isUnscaled = false) {
        return AddTimer(std::move(callback), time, isLoop, isUnscaled, std::make_shared<std::vector<Engine::Boxed>>());
    }
    // The arguments packed into a new array. A lone TimerArgs, or a lone null, is the array itself.
    template <class... A>
    requires(sizeof...(A) > 0 && !Detail::kIsTimerArgsArray<A...>) int AddTimer(TimerHandler callback, float time,
                                                                                bool isLoop, bool isUnscaled,
                                                                                A&&... args) {
        auto packed = std::make_shared<std::vector<Engine::Boxed>>();
        packed->reserve(sizeof...(A));
        (packed->emplace_back(std::forward<A>(args)), ...);
        return AddTimer(std::move(callback), time, isLoop, isUnscaled, std::move(packed));
    }

    // From a member function, the form of a method group: AddTimer(this, &Hud::OnTick, 2.0f, true).
    template <class C, class M, class... A>
    requires std::is_member_function_pointer_v<M> && std::is_constructible_v<TimerHandler, C*, M>
    int AddTimer(C* object, M member, float time, bool isLoop = false, bool isUnscaled = false, A&&... args) {
        return AddTimer(TimerHandler(object, member), time, isLoop, isUnscaled, std::forward<A>(args)...);
    }

    virtual void Stop(int timerId) = 0;
    virtual void Resume(int timerId) = 0;
    virtual bool IsRunning(int timerId) const = 0;
    virtual float GetLeftTime(int timerId) const = 0;
    // The full duration again, and running.
    virtual void Restart(int timerId) = 0;
    virtual void ResetTimer(int timerId, TimerHandler callback, float time, bool isLoop, bool isUnscaled) = 0;
    void ResetTimer(int timerId, TimerHandler callback, float time, bool isLoop = false) {
        ResetTimer(timerId, std::move(callback), time, isLoop, false);
    }
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> && std::is_constructible_v<TimerHandler, C*, M>
    void ResetTimer(int timerId, C* object, M member, float time, bool isLoop = false, bool isUnscaled = false) {
        ResetTimer(timerId, TimerHandler(object, member), time, isLoop, isUnscaled);
    }
    // Keeps the callback.
    virtual void ResetTimer(int timerId, float time, bool isLoop, bool isUnscaled) = 0;
    // The timer never fires again and is dropped when its list is next walked.
    virtual void RemoveTimer(int timerId) = 0;
    virtual void RemoveAllTimer() = 0;
};

} // namespace Corvane
