#pragma once

#include "corvane/modules/core/IUpdateModule.h"
#include "corvane/modules/core/Module.h"
#include "corvane/modules/timer/ITimerModule.h"
#include "corvane/modules/timer/Timer.h"
#include "engine/async/IntervalTimer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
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
    // Where a timer is: in a clock's list, among those added to it since its last walk, or among the
    // membership changes of the update in progress.
    enum Place : std::uint8_t { kScaled, kUnscaled, kScaledInserts, kUnscaledInserts, kPending };

    // A timer added outside an update, with its time left when it was added: the time it is placed by.
    struct Insert {
        float curTime;
        Timer timer;
    };
    // One clock's timers in the order they fire. A timer goes before the first with more time left;
    // since that is the first whose running maximum of the time left is greater, and the running
    // maxima ascend, the timers added between two walks are placed together by one sort and one merge.
    struct ClockList {
        std::vector<Timer> timers;
        std::vector<Insert> inserts;
        std::vector<int> removals;
    };

    struct MoveTimer {
        int timerId;
    };
    struct RemoveAllTimers {};
    // A membership change asked for during an update: a new timer, a change of clock, a removal of all.
    using MembershipChange = std::variant<Timer, MoveTimer, RemoveAllTimers>;
    class UpdateScope;

    ClockList& ListOf(bool isUnscaled) { return isUnscaled ? m_UnscaledTimerList : m_TimerList; }
    Timer* GetTimer(int timerId);
    const Timer* GetTimer(int timerId) const;
    // Writes down where every timer is; the places go stale whenever a list is reordered.
    void RefreshPlaces();
    int NextTimerId();
    // The body of both resets.
    void Rearm(Timer& timer, float time, bool isLoop, bool isUnscaled);
    void InsertTimer(Timer timer);
    // Merges the added timers into their lists. Comes before anything that changes a listed time
    // left or takes a timer out of a list, since each addition is placed by the lists as they were.
    void MergeInserts();
    void MergeInserts(ClockList& list);
    void MoveToClockList(int timerId);
    void ApplyMembershipChanges();
    // Drops every listed and added timer; the pending ones stay.
    void ClearLists();

    // One list's walk: count down, fire, re-arm or drop; then the catch-up of looping timers.
    void UpdateTimer(ClockList& list, float elapseSeconds);
    // Fires a due timer of the walk, then settles it; answers whether it needs a catch-up.
    bool FireInWalk(ClockList& list, Timer& timer, int index);
    // Re-arms a fired looping timer, or records a fired one-shot for removal.
    bool Settle(ClockList& list, Timer& timer, int index);
    // Fires each looping timer once more for every whole interval it is behind; stalled timers
    // (whose re-arm no longer moves their time left) take no part.
    void LoopCallInBadFrame(std::vector<Timer>& timers);
    void Fire(Timer::Callback& callback);
    // A reset's new handler: parked while the old one runs, which must not be destroyed in its call.
    void SetHandler(Timer::Callback& callback, TimerHandler handler);
    void RemoveIndices(ClockList& list) noexcept;

    int m_CurTimerId = 0;
    // Set once the ids went past the largest int: from then on an id still in use is skipped.
    bool m_IdsWrapped = false;
    ClockList m_TimerList;
    ClockList m_UnscaledTimerList;
    // Every listed, added and pending timer's callback, by id.
    std::unordered_map<int, Timer::Callback> m_Callbacks;
    bool m_PlacesStale = false;
    std::vector<Timer> m_MergeScratch;
    // The timers of the walk in progress that a re-arm no longer moves.
    std::unordered_set<int> m_Stalled;
    Timer::Callback* m_FiringCallback = nullptr;
    TimerHandler m_ParkedHandler;
    bool m_HasParkedHandler = false;
    std::vector<std::shared_ptr<Engine::IntervalTimer>> m_Ticker;
    bool m_Updating = false;
    std::deque<MembershipChange> m_PendingChanges;
};

} // namespace Corvane
