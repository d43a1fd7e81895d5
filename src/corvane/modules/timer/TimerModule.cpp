/*
 * Counts down timers in two lists, one per clock, and calls their handlers when the time left
 * reaches zero. While an update runs, the lists keep their size and order as long as callbacks can
 * run in the walk: additions and moves between clocks wait in m_PendingChanges, and removals are
 * flags or recorded indices. UpdateScope applies the waiting changes when the update ends. Lookups
 * by id search the waiting additions too, so a callback can at once stop or reset a timer it has
 * just added.
 */
#include "corvane/modules/timer/TimerModule.h"

#include "engine/base/Exception.h"

#include <algorithm>
#include <limits>

namespace Corvane {

ENGINE_DEFINE_TYPE(ITimerModule, Engine::Type::Interface<ITimerModule>("Corvane", "ITimerModule"))
ENGINE_DEFINE_TYPE(TimerModule, Engine::Type::Class<TimerModule>("Corvane", "TimerModule")
                                    .Base<Module>()
                                    .Base<IUpdateModule>()
                                    .Base<ITimerModule>()
                                    .Creates<Module>())

namespace {

constexpr double kSystemTimerIntervalMilliseconds = 1000;

// Searches one list and ignores waiting additions, unlike GetTimer. The pointer is valid only
// until that list changes.
Timer* FindIn(std::vector<Timer>& list, int timerId) {
    const auto it = std::find_if(list.begin(), list.end(), [timerId](const Timer& t) { return t.timerId == timerId; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

// Marks the update; when it ends, normally or by an exception, the recorded membership changes apply.
class TimerModule::UpdateScope {
public:
    explicit UpdateScope(TimerModule& module) : m_Module(module) {
        // Throwing here, before the flag is set, means no destructor runs for this scope, so the
        // outer update keeps its flag and its waiting changes.
        if (module.m_Updating) {
            throw Engine::InvalidOperationException("The timer module cannot be updated from a timer callback.");
        }
        module.m_Updating = true;
    }
    ~UpdateScope() {
        // Cleared first because the changes are now applied directly to the lists; no walk is
        // active any more.
        m_Module.m_Updating = false;
        m_Module.ApplyMembershipChanges();
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    TimerModule& m_Module;
};

void TimerModule::Shutdown() {
    RemoveAllTimer();
    for (const auto& ticker : m_Ticker) {
        // AddSystemTimer also hands the ticker to its caller, so clearing the list alone could
        // leave it running.
        ticker->Stop();
    }
    m_Ticker.clear();
}

void TimerModule::Update(float elapseSeconds, float realElapseSeconds) {
    // One scope covers both walks, so a timer added by a scaled callback does not start counting
    // in the unscaled walk of the same frame.
    UpdateScope scope(*this);
    UpdateTimer(m_TimerList, m_CacheRemoveTimers, elapseSeconds);
    UpdateTimer(m_UnscaledTimerList, m_CacheRemoveUnscaledTimers, realElapseSeconds);
}

// The duration is not checked: with 0 a one-shot fires at the next update, and a looping timer
// fires once per update.
int TimerModule::AddTimer(TimerHandler callback, float time, bool isLoop, bool isUnscaled, TimerArgs args) {
    Timer timer;
    timer.timerId = NextTimerId();
    timer.curTime = time;
    timer.time = time;
    timer.isLoop = isLoop;
    timer.isUnscaled = isUnscaled;
    timer.callback = std::make_unique<Timer::Callback>(Timer::Callback{std::move(callback), std::move(args)});
    m_CurTimerId = timer.timerId;
    // Inserting now could reallocate or shift the vector while the walk holds a reference to the
    // timer being fired.
    if (m_Updating) {
        m_PendingChanges.emplace_back(std::move(timer));
    } else {
        InsertTimer(std::move(timer));
    }
    return m_CurTimerId;
}

int TimerModule::NextTimerId() {
    // Past the largest int the ids start again at 1 (a negative or zero id reads as "no timer"),
    // and from then on an id still in use is skipped.
    int id = m_CurTimerId;
    // Until the first wrap each id is new and needs no search. Afterwards used ids are skipped:
    // past 2147483647 comes 1, or 2 if a timer still bears 1.
    do {
        if (id == std::numeric_limits<int>::max()) {
            id = 1;
            m_IdsWrapped = true;
        } else {
            ++id;
        }
    } while (m_IdsWrapped && GetTimer(id) != nullptr);
    return id;
}

void TimerModule::Stop(int timerId) {
    if (Timer* timer = GetTimer(timerId)) {
        timer->isRunning = false;
    }
}

void TimerModule::Resume(int timerId) {
    if (Timer* timer = GetTimer(timerId)) {
        timer->isRunning = true;
    }
}

bool TimerModule::IsRunning(int timerId) const {
    const Timer* timer = GetTimer(timerId);
    return timer != nullptr && timer->isRunning;
}

float TimerModule::GetLeftTime(int timerId) const {
    // An unknown id also reads as 0, so the result alone does not tell whether the timer exists.
    const Timer* timer = GetTimer(timerId);
    return timer != nullptr ? timer->curTime : 0;
}

void TimerModule::Restart(int timerId) {
    if (Timer* timer = GetTimer(timerId)) {
        timer->curTime = timer->time;
        timer->isRunning = true;
    }
}

void TimerModule::ResetTimer(int timerId, TimerHandler callback, float time, bool isLoop, bool isUnscaled) {
    Reset(timerId, std::move(callback), time, isLoop, isUnscaled);
}

void TimerModule::ResetTimer(int timerId, float time, bool isLoop, bool isUnscaled) {
    Reset(timerId, time, isLoop, isUnscaled);
}

void TimerModule::Reset(int timerId, TimerHandler callback, float time, bool isLoop, bool isUnscaled) {
    if (Timer* timer = GetTimer(timerId)) {
        // Only the handler changes; the argument array given to AddTimer stays.
        timer->callback->Handler = std::move(callback);
        Rearm(*timer, time, isLoop, isUnscaled);
    }
}

void TimerModule::Reset(int timerId, float time, bool isLoop, bool isUnscaled) {
    if (Timer* timer = GetTimer(timerId)) {
        Rearm(*timer, time, isLoop, isUnscaled);
    }
}

// Gives the timer a new duration and, if its clock changes, another list. isRunning is left alone,
// so a stopped timer stays stopped until Resume or Restart.
void TimerModule::Rearm(Timer& timer, float time, bool isLoop, bool isUnscaled) {
    timer.curTime = time;
    timer.time = time;
    timer.isLoop = isLoop;
    // Brings back a timer that was marked for removal but not yet dropped by a walk.
    timer.isNeedRemove = false;
    if (timer.isUnscaled == isUnscaled) {
        return;
    }
    // Set before the move, since InsertTimer picks the list by this flag. During an update the
    // timer stays in its old list until the scope ends.
    timer.isUnscaled = isUnscaled;
    if (m_Updating) {
        m_PendingChanges.emplace_back(MoveTimer{timer.timerId});
    } else {
        MoveToClockList(timer.timerId);
    }
}

void TimerModule::RemoveTimer(int timerId) {
    if (Timer* timer = GetTimer(timerId)) {
        timer->isNeedRemove = true;
    }
}

void TimerModule::RemoveAllTimer() {
    if (!m_Updating) {
        m_TimerList.clear();
        m_UnscaledTimerList.clear();
        return;
    }
    // The lists cannot be cleared under a running walk; the flags keep the timers not yet reached
    // from firing in this update.
    for (auto* list : {&m_TimerList, &m_UnscaledTimerList}) {
        for (Timer& timer : *list) {
            timer.isNeedRemove = true;
        }
    }
    for (MembershipChange& change : m_PendingChanges) {
        if (Timer* added = std::get_if<Timer>(&change)) {
            added->isNeedRemove = true;
        }
    }
    // Changes apply in the order recorded: a timer added before this call is inserted and then
    // cleared, while one added after it survives.
    m_PendingChanges.emplace_back(RemoveAllTimers{});
}

// Independent of the frame-driven lists: a repeating interval timer of 1000 ms, started before it
// is returned and kept in m_Ticker so that Shutdown can stop it.
std::shared_ptr<Engine::IntervalTimer> TimerModule::AddSystemTimer(Engine::IntervalTimer::ElapsedHandler callBack) {
    auto ticker = std::make_shared<Engine::IntervalTimer>(kSystemTimerIntervalMilliseconds);
    ticker->SetAutoReset(true);
    ticker->AddElapsed(std::move(callBack));
    ticker->Start();
    m_Ticker.push_back(ticker);
    return ticker;
}

Timer* TimerModule::GetTimer(int timerId) {
    // The cast is sound because this overload runs on a non-const module; the search itself is
    // written once, in the const overload.
    return const_cast<Timer*>(std::as_const(*this).GetTimer(timerId));
}

const Timer* TimerModule::GetTimer(int timerId) const {
    for (const auto* list : {&m_TimerList, &m_UnscaledTimerList}) {
        const auto it =
            std::find_if(list->begin(), list->end(), [timerId](const Timer& t) { return t.timerId == timerId; });
        if (it != list->end()) {
            return &*it;
        }
    }
    // Timers added during the current update are not in a list yet but already have an id their
    // callers may use.
    for (const MembershipChange& change : m_PendingChanges) {
        if (const Timer* added = std::get_if<Timer>(&change); added != nullptr && added->timerId == timerId) {
            return added;
        }
    }
    return nullptr;
}

// The place is chosen once: inserting 2 into times 1, 2, 5 puts it between 2 and 5. Restarts and
// same-clock resets do not reorder, and the walk visits the whole list, so order decides only who
// fires first within a frame.
void TimerModule::InsertTimer(Timer timer) {
    // Before the first timer with more time left, so equal times keep their order of insertion.
    auto& list = timer.isUnscaled ? m_UnscaledTimerList : m_TimerList;
    const float curTime = timer.curTime;
    const auto later =
        std::find_if(list.begin(), list.end(), [curTime](const Timer& t) { return t.curTime > curTime; });
    list.insert(later, std::move(timer));
}

void TimerModule::MoveToClockList(int timerId) {
    // A timer the update has dropped meanwhile stays dropped.
    for (auto* list : {&m_TimerList, &m_UnscaledTimerList}) {
        if (Timer* timer = FindIn(*list, timerId)) {
            // Taken out before the erase, which shifts later timers over this slot.
            Timer moved = std::move(*timer);
            list->erase(list->begin() + (timer - list->data()));
            InsertTimer(std::move(moved));
            // Going on would find the timer again in the other list if it has just been inserted
            // there.
            return;
        }
    }
}

void TimerModule::ApplyMembershipChanges() {
    // Oldest first, so a timer that was added and then switched to the other clock in one update
    // is inserted before its move looks for it.
    while (!m_PendingChanges.empty()) {
        MembershipChange change = std::move(m_PendingChanges.front());
        m_PendingChanges.pop_front();
        if (Timer* added = std::get_if<Timer>(&change)) {
            InsertTimer(std::move(*added));
        } else if (const auto* move = std::get_if<MoveTimer>(&change)) {
            MoveToClockList(move->timerId);
        } else {
            m_TimerList.clear();
            m_UnscaledTimerList.clear();
        }
    }
}

// Walks one list once: drops flagged timers, counts the running ones down, fires those at zero or
// below, then lets settle retire or re-arm them. Loops that are still due after one interval go to
// the catch-up pass.
void TimerModule::UpdateTimer(std::vector<Timer>& list, std::vector<int>& removals, float elapseSeconds) {
    // The removals decided so far apply also when a callback throws, so none is carried over.
    struct Removal {
        std::vector<Timer>& list;
        std::vector<int>& removals;
        ~Removal() { RemoveIndices(list, removals); }
    } removal{list, removals};

    bool catchUp = false;
    // Timers that a re-arm no longer moves (an interval lost in the time left's rounding).
    std::vector<int> stalledIds;
    // Runs after the callback and reads isLoop afresh, so a reset made inside it counts. Example:
    // interval 1 with 1 left and a frame of 2.5 gives -1.5; re-arming gives -0.5, still due, so
    // catch-up fires once more and leaves 0.5.
    const auto settle = [&](Timer& timer, int index) {
        if (!timer.isLoop) {
            removals.push_back(index);
            return;
        }
        const float before = timer.curTime;
        timer.curTime += timer.time;
        if (timer.curTime > 0) {
            return;
        }
        // Catch-up makes sense only if adding the interval brings the timer closer to zero. With
        // interval 0 the time left does not move, and repeating would not end.
        if (timer.curTime > before) {
            catchUp = true;
        } else {
            stalledIds.push_back(timer.timerId);
        }
    };

    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        Timer& timer = list[i];
        // Checked before isRunning, so a stopped timer that was removed is dropped as well.
        if (timer.isNeedRemove) {
            removals.push_back(i);
            continue;
        }
        if (!timer.isRunning) {
            continue;
        }
        timer.curTime -= elapseSeconds;
        if (timer.curTime > 0) {
            continue;
        }
        try {
            Fire(timer);
        } catch (...) {
            // A throwing callback still counts as a firing: a one-shot is retired and a loop
            // re-armed before the exception leaves. Timers further down are not counted down in
            // this frame.
            settle(timer, i);
            throw;
        }
        settle(timer, i);
    }
    // Done before catch-up, so its callbacks can no longer find a one-shot that has finished. It
    // also empties the index list, which leaves the destructor above nothing to do.
    RemoveIndices(list, removals);
    if (catchUp) {
        LoopCallInBadFrame(list, std::move(stalledIds));
    }
}

// Fires overdue loops in rounds, one call per due timer and round, so several late timers take
// turns. With interval 1 and -1.5 left, the first round leaves -0.5 and the second 0.5, which ends
// the loop.
void TimerModule::LoopCallInBadFrame(std::vector<Timer>& list, std::vector<int> stalled) {
    // Evaluated anew before each call, because an earlier callback may have stopped, removed or
    // reset the timer. Stalled ids are left out so that the rounds come to an end.
    const auto isDue = [&stalled](const Timer& timer) {
        return timer.isLoop && timer.isRunning && !timer.isNeedRemove && timer.time > 0 && timer.curTime <= 0 &&
               std::find(stalled.begin(), stalled.end(), timer.timerId) == stalled.end();
    };
    bool again = true;
    while (again) {
        again = false;
        for (Timer& timer : list) {
            if (!isDue(timer)) {
                continue;
            }
            const float before = timer.curTime;
            try {
                Fire(timer);
            } catch (...) {
                // Re-armed on failure too, so the interval whose callback threw is not fired a
                // second time.
                timer.curTime += timer.time;
                throw;
            }
            timer.curTime += timer.time;
            if (timer.curTime <= before) {
                stalled.push_back(timer.timerId);
            } else if (timer.curTime <= 0) {
                again = true;
            }
        }
    }
}

void TimerModule::Fire(const Timer& timer) {
    const Timer::Callback& callback = *timer.callback;
    if (callback.Handler) {
        // A copy: the callback may reset its own timer, which replaces the handler that is running.
        const TimerHandler handler = callback.Handler;
        // The arguments need no copy: resets replace only the handler, and the timer stays in
        // place during an update.
        handler(callback.Args);
    }
}

// Also runs from a destructor while an exception may be passing, hence noexcept. Example: with A,
// B, C, D and indices 0 and 2, B and D move to the first two places and the last two are erased.
void TimerModule::RemoveIndices(std::vector<Timer>& list, std::vector<int>& removals) noexcept {
    if (removals.empty()) {
        return;
    }
    // The recorded indices ascend; one compaction gives what removing them last first gives.
    std::size_t next = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (next < removals.size() && static_cast<std::size_t>(removals[next]) == i) {
            ++next;
            continue;
        }
        // Until something has been dropped, each timer is already in its place and is not moved
        // onto itself.
        if (kept != i) {
            list[kept] = std::move(list[i]);
        }
        ++kept;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    // The index list belongs to the module and is reused, so old indices must not reach the next
    // walk.
    removals.clear();
}

} // namespace Corvane
