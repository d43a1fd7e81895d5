#pragma once

#include "corvane/modules/core/IUpdateModule.h"
#include "corvane/modules/core/Module.h"
#include "corvane/modules/timer/ITimerModule.h"
#include "corvane/modules/timer/Timer.h"
#include "engine/async/IntervalTimer.h"

#include <deque>
#include <memory>
#include <variant>
#include <vector>

namespace Corvane {

// The timer module. Each clock keeps its timers in one list, in the order they fire within an
// update. While an update runs, the lists change only by the update's own removals: timers added,
// moved to the other clock or all removed by callbacks are recorded and applied when it ends, and
// so they are when a callback throws (the exception then goes on to the caller). A timer whose
// callback threw counts as fired.
class TimerModule final : public Module, public IUpdateModule, public ITimerModule {
    ENGINE_TYPE(TimerModule)

public:
    using ITimerModule::AddTimer;
    using ITimerModule::ResetTimer;

    void OnInit() override {}
    // Drops every timer and stops the system tickers; a ticker callback that is running has
    // finished when this returns.
    void Shutdown() override;
    // InvalidOperationException when called from a timer callback.
    void Update(float elapseSeconds, float realElapseSeconds) override;

    int AddTimer(TimerHandler callback, float time, bool isLoop, bool isUnscaled, TimerArgs args) override;
    void Stop(int timerId) override;
    void Resume(int timerId) override;
    bool IsRunning(int timerId) const override;
    float GetLeftTime(int timerId) const override;
    void Restart(int timerId) override;
    void ResetTimer(int timerId, TimerHandler callback, float time, bool isLoop, bool isUnscaled) override;
    void ResetTimer(int timerId, float time, bool isLoop, bool isUnscaled) override;
    void RemoveTimer(int timerId) override;
    void RemoveAllTimer() override;

    void Reset(int timerId, TimerHandler callback, float time, bool isLoop = false, bool isUnscaled = false);
    void Reset(int timerId, float time, bool isLoop, bool isUnscaled);

    // A repeating 1000 ms ticker, started at once, whose callback runs on the ticker's worker thread:
    // it must reach main-thread state only through GameTaskUtil::RunInMainThread, and must not wait
    // for the main thread, since Shutdown waits for it.
    std::shared_ptr<Engine::IntervalTimer> AddSystemTimer(Engine::IntervalTimer::ElapsedHandler callBack);

    // Lets a test start the ids near their end.
    void SetCurTimerIdForTests(int timerId) { m_CurTimerId = timerId; }

private:
    struct MoveTimer {
        int timerId;
    };
    struct RemoveAllTimers {};
    // A membership change asked for during an update: a new timer, a change of clock, a removal of all.
    using MembershipChange = std::variant<Timer, MoveTimer, RemoveAllTimers>;
    class UpdateScope;

    Timer* GetTimer(int timerId);
    const Timer* GetTimer(int timerId) const;
    int NextTimerId();
    // The body of both resets.
    void Rearm(Timer& timer, float time, bool isLoop, bool isUnscaled);
    void InsertTimer(Timer timer);
    void MoveToClockList(int timerId);
    void ApplyMembershipChanges();

    // One list's walk: count down, fire, re-arm or drop; then the catch-up of looping timers.
    static void UpdateTimer(std::vector<Timer>& list, std::vector<int>& removals, float elapseSeconds);
    // Fires each looping timer once more for every whole interval it is behind; stalled timers
    // (whose re-arm no longer moves their time left) take no part.
    static void LoopCallInBadFrame(std::vector<Timer>& list, std::vector<int> stalled);
    static void Fire(const Timer& timer);
    static void RemoveIndices(std::vector<Timer>& list, std::vector<int>& removals) noexcept;

    int m_CurTimerId = 0;
    // Set once the ids went past the largest int: from then on an id still in use is skipped.
    bool m_IdsWrapped = false;
    std::vector<Timer> m_TimerList;
    std::vector<Timer> m_UnscaledTimerList;
    std::vector<int> m_CacheRemoveTimers;
    std::vector<int> m_CacheRemoveUnscaledTimers;
    std::vector<std::shared_ptr<Engine::IntervalTimer>> m_Ticker;
    bool m_Updating = false;
    std::deque<MembershipChange> m_PendingChanges;
};

} // namespace Corvane
