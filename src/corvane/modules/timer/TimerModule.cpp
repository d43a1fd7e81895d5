/*
 * Counts timers down once per update and calls their handlers when the time left reaches zero.
 * Each clock, scaled or unscaled, has a dense list to walk and a queue of inserts merged into it
 * beforehand, while handlers and arguments sit in a table keyed by id. That table also records
 * where each timer is, and the places are recomputed only when stale. During an update, additions,
 * clock changes and a full clear are queued and applied in order at the end, so callbacks can call
 * the module while its list is being walked.
 */
#include "corvane/modules/timer/TimerModule.h"

#include "engine/base/Exception.h"

#include <algorithm>
#include <cmath>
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

} // namespace

// Marks the update; when it ends, normally or by an exception, the recorded membership changes apply.
class TimerModule::UpdateScope {
public:
    explicit UpdateScope(TimerModule& module) : m_Module(module) {
        // Throwing from the constructor means the destructor never runs, so the outer update keeps
        // its flag and its queued changes.
        if (module.m_Updating) {
            throw Engine::InvalidOperationException("The timer module cannot be updated from a timer callback.");
        }
        module.m_Updating = true;
    }
    ~UpdateScope() {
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
    // Callers share ownership of these tickers, so dropping the module's references would not be
    // enough to stop them.
    for (const auto& ticker : m_Ticker) {
        ticker->Stop();
    }
    m_Ticker.clear();
}

void TimerModule::Update(float elapseSeconds, float realElapseSeconds) {
    UpdateScope scope(*this);
    // Must precede both walks: it leaves the insert queues empty, and they stay empty until the
    // scope ends, so no merge can reallocate a list during its walk.
    MergeInserts();
    UpdateTimer(m_TimerList, elapseSeconds);
    UpdateTimer(m_UnscaledTimerList, realElapseSeconds);
}

int TimerModule::AddTimer(TimerHandler callback, float time, bool isLoop, bool isUnscaled, TimerArgs args) {
    Timer timer;
    timer.timerId = NextTimerId();
    timer.curTime = time;
    timer.time = time;
    timer.isLoop = isLoop;
    timer.isUnscaled = isUnscaled;
    // The timer keeps a pointer to this record, so the table must not relocate its entries when it
    // grows.
    Timer::Callback& record = m_Callbacks[timer.timerId];
    record.Handler = std::move(callback);
    record.Args = std::move(args);
    timer.callback = &record;
    m_CurTimerId = timer.timerId;
    // Appending to the list now could move the storage being walked. The recorded place still lets
    // Stop, Restart or a reset find the queued timer at once.
    if (m_Updating) {
        record.place = kPending;
        record.index = static_cast<std::uint32_t>(m_PendingChanges.size());
        m_PendingChanges.emplace_back(timer);
    } else {
        InsertTimer(timer);
    }
    return m_CurTimerId;
}

int TimerModule::NextTimerId() {
    // Past the largest int the ids start again at 1 (a negative or zero id reads as "no timer"),
    // and from then on an id still in use is skipped.
    int id = m_CurTimerId;
    // From 2147483647 the next candidate is 1; if 1 is still in the table, 2 is tried. Before the
    // first wrap each id is new, so the lookup is skipped.
    do {
        if (id == std::numeric_limits<int>::max()) {
            id = 1;
            m_IdsWrapped = true;
        } else {
            ++id;
        }
    } while (m_IdsWrapped && m_Callbacks.contains(id));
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
    const Timer* timer = GetTimer(timerId);
    return timer != nullptr ? timer->curTime : 0;
}

void TimerModule::Restart(int timerId) {
    // Queued inserts take their position from the times in the list, so they are merged before any
    // of those times changes.
    MergeInserts();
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
    MergeInserts();
    if (Timer* timer = GetTimer(timerId)) {
        SetHandler(*timer->callback, std::move(callback));
        Rearm(*timer, time, isLoop, isUnscaled);
    }
}

void TimerModule::Reset(int timerId, float time, bool isLoop, bool isUnscaled) {
    MergeInserts();
    if (Timer* timer = GetTimer(timerId)) {
        Rearm(*timer, time, isLoop, isUnscaled);
    }
}

// Shared by both resets. It leaves isRunning alone, so a stopped timer stays stopped with its new
// time, and it clears the removal mark, so a timer marked but not yet dropped lives on.
void TimerModule::Rearm(Timer& timer, float time, bool isLoop, bool isUnscaled) {
    timer.curTime = time;
    timer.time = time;
    timer.isLoop = isLoop;
    timer.isNeedRemove = false;
    if (timer.isUnscaled == isUnscaled) {
        return;
    }
    timer.isUnscaled = isUnscaled;
    if (m_Updating) {
        // Only the id is queued, because the timer's index may have changed by the time the move
        // is applied.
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
        ClearLists();
        return;
    }
    // The marks keep the rest of the current walk, and the catch-up rounds, from firing these
    // timers; their records go when the queued clear is applied.
    for (ClockList* list : {&m_TimerList, &m_UnscaledTimerList}) {
        for (Timer& timer : list->timers) {
            timer.isNeedRemove = true;
        }
        for (Insert& insert : list->inserts) {
            insert.timer.isNeedRemove = true;
        }
    }
    for (MembershipChange& change : m_PendingChanges) {
        if (Timer* added = std::get_if<Timer>(&change)) {
            added->isNeedRemove = true;
        }
    }
    // Its place in the queue matters: timers added before it are cleared, timers added later in
    // the same update survive.
    m_PendingChanges.emplace_back(RemoveAllTimers{});
}

std::shared_ptr<Engine::IntervalTimer> TimerModule::AddSystemTimer(Engine::IntervalTimer::ElapsedHandler callBack) {
    auto ticker = std::make_shared<Engine::IntervalTimer>(kSystemTimerIntervalMilliseconds);
    ticker->SetAutoReset(true);
    ticker->AddElapsed(std::move(callBack));
    ticker->Start();
    // Keeping a reference lets Shutdown stop the ticker even if the caller discards the returned
    // pointer.
    m_Ticker.push_back(ticker);
    return ticker;
}

const Timer* TimerModule::GetTimer(int timerId) const {
    // Finding the places again changes no timer.
    return const_cast<TimerModule*>(this)->GetTimer(timerId);
}

// The pointer leads into a list or queue, so it holds only until the next insert, merge, move or
// removal.
Timer* TimerModule::GetTimer(int timerId) {
    const auto found = m_Callbacks.find(timerId);
    if (found == m_Callbacks.end()) {
        return nullptr;
    }
    if (m_PlacesStale) {
        RefreshPlaces();
    }
    const Timer::Callback& record = found->second;
    switch (record.place) {
    case kScaled:
        return &m_TimerList.timers[record.index];
    case kUnscaled:
        return &m_UnscaledTimerList.timers[record.index];
    case kScaledInserts:
        return &m_TimerList.inserts[record.index].timer;
    case kUnscaledInserts:
        return &m_UnscaledTimerList.inserts[record.index].timer;
    default:
        return &std::get<Timer>(m_PendingChanges[record.index]);
    }
}

// One pass over all containers replaces updating the table at each shift, so several merges or
// removals in a row cost a single refresh, paid at the next lookup.
void TimerModule::RefreshPlaces() {
    const auto note = [](Timer& timer, Place place, std::size_t index) {
        timer.callback->place = place;
        timer.callback->index = static_cast<std::uint32_t>(index);
    };
    for (const bool isUnscaled : {false, true}) {
        ClockList& list = ListOf(isUnscaled);
        for (std::size_t i = 0; i < list.timers.size(); ++i) {
            note(list.timers[i], isUnscaled ? kUnscaled : kScaled, i);
        }
        for (std::size_t i = 0; i < list.inserts.size(); ++i) {
            note(list.inserts[i].timer, isUnscaled ? kUnscaledInserts : kScaledInserts, i);
        }
    }
    for (std::size_t i = 0; i < m_PendingChanges.size(); ++i) {
        if (Timer* added = std::get_if<Timer>(&m_PendingChanges[i])) {
            note(*added, kPending, i);
        }
    }
    m_PlacesStale = false;
}

void TimerModule::InsertTimer(Timer timer) {
    ClockList& list = ListOf(timer.isUnscaled);
    // NaN must not reach the insert queue, where it would break the strict ordering that the sort
    // in MergeInserts requires.
    if (std::isnan(timer.curTime)) {
        // No time left compares greater than it: it goes last, behind the additions before it.
        MergeInserts(list);
        list.timers.push_back(timer);
        m_PlacesStale = true;
        return;
    }
    timer.callback->place = timer.isUnscaled ? kUnscaledInserts : kScaledInserts;
    timer.callback->index = static_cast<std::uint32_t>(list.inserts.size());
    list.inserts.push_back(Insert{timer.curTime, timer});
}

void TimerModule::MergeInserts() {
    MergeInserts(m_TimerList);
    MergeInserts(m_UnscaledTimerList);
}

// The list itself need not be sorted, since looping timers are re-armed in place. Each insert goes
// before the first listed timer with a greater time left, which the running maximum finds in one
// pass. With 3, 1, 5 listed and 4, 2 queued, the result is 2, 3, 1, 4, 5.
void TimerModule::MergeInserts(ClockList& list) {
    if (list.inserts.empty()) {
        return;
    }
    // Equal times keep their order of addition, and go behind the listed timers they equal.
    std::stable_sort(list.inserts.begin(), list.inserts.end(),
                     [](const Insert& a, const Insert& b) { return a.curTime < b.curTime; });
    std::vector<Timer>& merged = m_MergeScratch;
    merged.clear();
    merged.reserve(list.timers.size() + list.inserts.size());
    auto insert = list.inserts.begin();
    float runningMax = -std::numeric_limits<float>::infinity();
    for (const Timer& timer : list.timers) {
        if (timer.curTime > runningMax) {
            runningMax = timer.curTime;
        }
        for (; insert != list.inserts.end() && insert->curTime < runningMax; ++insert) {
            merged.push_back(insert->timer);
        }
        merged.push_back(timer);
    }
    for (; insert != list.inserts.end(); ++insert) {
        merged.push_back(insert->timer);
    }
    // The old storage becomes the scratch buffer for the next merge. Pointers to callback records
    // stay valid, as those live in the table.
    list.timers.swap(merged);
    list.inserts.clear();
    m_PlacesStale = true;
}

void TimerModule::MoveToClockList(int timerId) {
    // Brings a queued insert into its list, so that afterwards the timer is in one of the two
    // lists or still pending.
    MergeInserts();
    // A timer the update has dropped meanwhile stays dropped.
    Timer* timer = GetTimer(timerId);
    if (timer == nullptr || timer->callback->place > kUnscaled) {
        return;
    }
    // The source is chosen by recorded place because Rearm has already switched isUnscaled to the
    // target clock.
    std::vector<Timer>& from = timer->callback->place == kScaled ? m_TimerList.timers : m_UnscaledTimerList.timers;
    // Copied first, since the erase shifts other timers over the one the pointer refers to.
    const Timer moved = *timer;
    from.erase(from.begin() + timer->callback->index);
    m_PlacesStale = true;
    InsertTimer(moved);
}

void TimerModule::ApplyMembershipChanges() {
    // Taking changes off the front moves the places of those behind.
    m_PlacesStale = true;
    // Strictly first in, first out: for add 7, remove all, add 8, timer 7 is listed and then
    // cleared, and 8 remains.
    while (!m_PendingChanges.empty()) {
        MembershipChange change = std::move(m_PendingChanges.front());
        m_PendingChanges.pop_front();
        if (const Timer* added = std::get_if<Timer>(&change)) {
            InsertTimer(*added);
        } else if (const auto* move = std::get_if<MoveTimer>(&change)) {
            MoveToClockList(move->timerId);
        } else {
            ClearLists();
        }
        m_PlacesStale = true;
    }
}

// Leaves timers still in the pending queue, and their records, untouched.
void TimerModule::ClearLists() {
    for (ClockList* list : {&m_TimerList, &m_UnscaledTimerList}) {
        for (const Timer& timer : list->timers) {
            m_Callbacks.erase(timer.timerId);
        }
        for (const Insert& insert : list->inserts) {
            m_Callbacks.erase(insert.timer.timerId);
        }
        list->timers.clear();
        list->inserts.clear();
    }
    m_PlacesStale = true;
}

void TimerModule::UpdateTimer(ClockList& list, float elapseSeconds) {
    // The removals decided so far apply also when a callback throws, so none is carried over.
    struct Removal {
        TimerModule& module;
        ClockList& list;
        ~Removal() { module.RemoveIndices(list); }
    } removal{*this, list};

    if (!m_Stalled.empty()) {
        m_Stalled.clear();
    }
    // The list keeps its members and its storage for the whole walk: changes wait for its end.
    Timer* const timers = list.timers.data();
    const std::size_t count = list.timers.size();
    bool catchUp = false;
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = timers[i];
        // Tested before isRunning, so a stopped timer that was marked is dropped too.
        if (timer.isNeedRemove) {
            list.removals.push_back(static_cast<int>(i));
            continue;
        }
        if (!timer.isRunning) {
            continue;
        }
        timer.curTime -= elapseSeconds;
        if (timer.curTime <= 0) {
            catchUp |= FireInWalk(list, timer, static_cast<int>(i));
        }
    }
    // Compacts before the catch-up rounds; the guard's later call then finds no indices and
    // returns.
    RemoveIndices(list);
    if (catchUp) {
        LoopCallInBadFrame(list.timers);
    }
}

// Settling on both paths keeps a throwing one-shot from firing again next update, and gives a
// throwing loop its next interval.
bool TimerModule::FireInWalk(ClockList& list, Timer& timer, int index) {
    // A timer whose callback threw counts as fired.
    try {
        Fire(*timer.callback);
    } catch (...) {
        Settle(list, timer, index);
        throw;
    }
    return Settle(list, timer, index);
}

// Returns true when a loop is still due after one re-arm. With interval 1 and 1 left, a 3.5 second
// frame gives -2.5, then -1.5 after re-arming, so catch-up is needed.
bool TimerModule::Settle(ClockList& list, Timer& timer, int index) {
    if (!timer.isLoop) {
        list.removals.push_back(index);
        return false;
    }
    const float before = timer.curTime;
    timer.curTime += timer.time;
    if (timer.curTime > 0) {
        return false;
    }
    // An interval of 0 fails this test, so such a loop fires once per update instead of catching
    // up forever.
    if (timer.curTime > before) {
        return true;
    }
    // A re-arm that no longer moves it (an interval lost in the time left's rounding).
    m_Stalled.insert(timer.timerId);
    return false;
}

// Repeats rounds in which each due loop fires once, so overdue timers take turns. A timer left at
// -1.5 with interval 1 fires at -1.5 and at -0.5, and ends with 0.5 left.
void TimerModule::LoopCallInBadFrame(std::vector<Timer>& timers) {
    const auto isDue = [this](const Timer& timer) {
        // Checked anew before each call, because an earlier callback may have stopped, removed or
        // reset the timer.
        return timer.isLoop && timer.isRunning && !timer.isNeedRemove && timer.time > 0 && timer.curTime <= 0 &&
               !m_Stalled.contains(timer.timerId);
    };
    bool again = true;
    while (again) {
        again = false;
        for (Timer& timer : timers) {
            if (!isDue(timer)) {
                continue;
            }
            const float before = timer.curTime;
            try {
                Fire(*timer.callback);
            } catch (...) {
                timer.curTime += timer.time;
                throw;
            }
            timer.curTime += timer.time;
            // Guards against an endless loop: as floats, -100000000 plus 1 is still -100000000, so
            // the timer would stay due.
            if (timer.curTime <= before) {
                m_Stalled.insert(timer.timerId);
            } else if (timer.curTime <= 0) {
                again = true;
            }
        }
    }
}

void TimerModule::Fire(Timer::Callback& callback) {
    if (!callback.Handler) {
        return;
    }
    // Called in place: a reset from inside the call parks its handler until the call is over.
    struct Firing {
        TimerModule& module;
        Timer::Callback& callback;
        // Runs on return and on exception alike, so a parked handler is installed even when the
        // call throws.
        ~Firing() {
            module.m_FiringCallback = nullptr;
            if (module.m_HasParkedHandler) {
                module.m_HasParkedHandler = false;
                callback.Handler = std::move(module.m_ParkedHandler);
                module.m_ParkedHandler = nullptr;
            }
        }
    } firing{*this, callback};
    m_FiringCallback = &callback;
    callback.Handler(callback.Args);
}

// Assigning over the handler that is running would destroy it during its own call. One parking
// slot is enough, as callbacks cannot start a nested update; if a callback resets its timer twice,
// the last handler wins.
void TimerModule::SetHandler(Timer::Callback& callback, TimerHandler handler) {
    if (&callback == m_FiringCallback) {
        m_ParkedHandler = std::move(handler);
        m_HasParkedHandler = true;
    } else {
        callback.Handler = std::move(handler);
    }
}

// Must not throw, since the guard in UpdateTimer may call it while an exception is unwinding.
void TimerModule::RemoveIndices(ClockList& list) noexcept {
    std::vector<int>& removals = list.removals;
    if (removals.empty()) {
        return;
    }
    std::vector<Timer>& timers = list.timers;
    // The recorded indices ascend; one compaction gives what removing them last first gives.
    std::size_t next = 0;
    std::size_t kept = 0;
    // With timers A, B, C, D and removals 1, 3, C moves to slot 1 and kept ends at 2, leaving A, C
    // in their old order.
    for (std::size_t i = 0; i < timers.size(); ++i) {
        if (next < removals.size() && static_cast<std::size_t>(removals[next]) == i) {
            ++next;
            m_Callbacks.erase(timers[i].timerId);
            continue;
        }
        timers[kept++] = timers[i];
    }
    timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(kept), timers.end());
    removals.clear();
    m_PlacesStale = true;
}

} // namespace Corvane
