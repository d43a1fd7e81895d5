/*
 * Keeps each started routine in a heap record held by a reusable slot. Start makes the record and
 * steps it, Wait turns what the routine yielded into a due frame or time, and the two resume
 * passes step the records that are due until Finish frees them. Nested routines share the record
 * of the routine that waits for them. Routine code may start and stop routines in the middle of a
 * step or pass, so the stop methods work on copied handle lists, passes leave holes in the running
 * list, and a record is not freed during its own step.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/loop/Time.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

enum class RoutineWait { None, NextFrame, Seconds, EndOfFrame };

struct RoutineScheduler::Record {
    Record(MonoBehaviour& recordOwner, Routine routine, std::string name)
        : owner(&recordOwner), methodName(std::move(name)) {
        stack.push_back(std::move(routine));
    }

    MonoBehaviour* owner; // null once the owner is gone
    std::string methodName;
    std::vector<Routine> stack; // the started routine first, then the nested ones it waits for
    Coroutine handle;
    RoutineWait wait = RoutineWait::None;
    int resumeFrame = 0;
    double resumeTime = 0;
    // Cleared by a stop while the record may still exist; with stepping set, it tells Step to
    // finish the record once the routine returns control.
    bool running = true;
    bool stepping = false;
};

namespace {

// A record's place. The generation changes each time the slot's record is freed, which is what
// tells an old handle from the one of the routine now in the slot.
struct Slot {
    // Held by pointer so that the record's address survives growth of the slot list, which a
    // routine can cause by starting another during its step.
    std::unique_ptr<RoutineScheduler::Record> record;
    std::uint32_t generation = 1;
};

struct Schedule {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    // Start order; null slots are left by a pass and dropped after it.
    std::vector<RoutineScheduler::Record*> running;
    // Counts nested passes; only the end of the outermost one may compact the running list.
    int passes = 0;
    bool atEndOfFrame = false;
};

Schedule& State() {
    static Schedule schedule;
    return schedule;
}

void Unlist(RoutineScheduler::Record* record) {
    Schedule& schedule = State();
    const auto it = std::find(schedule.running.begin(), schedule.running.end(), record);
    if (it == schedule.running.end()) {
        return;
    }
    // A pass walks the list by index, so erasing here would shift later entries and make it skip
    // one.
    if (schedule.passes > 0) {
        *it = nullptr;
    } else {
        schedule.running.erase(it);
    }
}

// Empties the record's slot for the next start and hands the record to the caller to free.
std::unique_ptr<RoutineScheduler::Record> TakeRecord(std::uint32_t slotIndex) {
    Schedule& schedule = State();
    Slot& slot = schedule.slots[slotIndex];
    std::unique_ptr<RoutineScheduler::Record> record = std::move(slot.record);
    // The wrap goes to 1, so a generation is never 0. A handle with generation 1 stops matching as
    // soon as its slot is freed and moves to 2.
    slot.generation = slot.generation == std::numeric_limits<std::uint32_t>::max() ? 1 : slot.generation + 1;
    schedule.freeSlots.push_back(slotIndex);
    return record;
}

class PassScope {
public:
    PassScope() { ++State().passes; }
    ~PassScope() {
        if (--State().passes == 0) {
            std::erase(State().running, nullptr);
        }
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};

} // namespace

Coroutine RoutineScheduler::Start(MonoBehaviour& owner, Routine routine, std::string methodName) {
    if (!routine) {
        throw ArgumentNullException("Cannot start an empty routine.");
    }
    if (routine.IsRunning()) {
        throw InvalidOperationException("The routine is already running.");
    }
    const GameObject* object = owner.GetGameObject();
    if (owner.IsDestroyed() || owner.m_Dying || object == nullptr || object->GetScene() == nullptr ||
        !object->ActiveInHierarchy()) {
        Console::LogError("Coroutine couldn't be started because the game object '" + owner.Name() +
                          "' is inactive or being destroyed.");
        return nullptr;
    }
    // Marked only after the checks above, so a refused start leaves the routine free to be started
    // later.
    routine.SetRunning(true);
    Schedule& schedule = State();
    std::uint32_t slotIndex = 0;
    if (schedule.freeSlots.empty()) {
        slotIndex = static_cast<std::uint32_t>(schedule.slots.size());
        schedule.slots.emplace_back();
    } else {
        slotIndex = schedule.freeSlots.back();
        schedule.freeSlots.pop_back();
    }
    Slot& slot = schedule.slots[slotIndex];
    slot.record = std::make_unique<Record>(owner, std::move(routine), std::move(methodName));
    Record& record = *slot.record;
    record.handle = Coroutine(slotIndex, slot.generation);
    // Listed with the owner before the first step, so a stop issued from inside that step already
    // finds the routine.
    owner.m_Coroutines.push_back(record.handle);
    schedule.running.push_back(&record);
    // Kept before the step: a routine that ends in it frees its record.
    const Coroutine handle = record.handle;
    Step(record);
    return handle;
}

RoutineScheduler::Record* RoutineScheduler::Find(Coroutine handle) {
    Schedule& schedule = State();
    if (!handle || handle.m_Slot >= schedule.slots.size()) {
        return nullptr;
    }
    const Slot& slot = schedule.slots[handle.m_Slot];
    // The generation must match as well as the slot, or an old handle would reach the routine that
    // reuses its slot.
    return slot.generation == handle.m_Generation ? slot.record.get() : nullptr;
}

bool RoutineScheduler::IsRunning(Coroutine handle) {
    const Record* record = Find(handle);
    return record != nullptr && record->running;
}

std::string RoutineScheduler::MethodName(Coroutine handle) {
    const Record* record = Find(handle);
    return record != nullptr ? record->methodName : std::string();
}

std::size_t RoutineScheduler::RecordCount() {
    const Schedule& schedule = State();
    // Freed slots stay in the list for reuse: five slots with two free make three records.
    return schedule.slots.size() - schedule.freeSlots.size();
}

// Runs the top of the stack until something has to wait or the started routine ends. An exception
// from a nested routine is not passed to the routine waiting for it: it ends the whole stack. The
// record may be freed on return, so callers must not touch it afterwards.
void RoutineScheduler::Step(Record& record) {
    const World::CallbackScope callback;
    record.stepping = true;
    record.wait = RoutineWait::None;
    bool waiting = false;
    try {
        while (!waiting && record.running) {
            // A copy, not a reference: pushing a nested routine may move the stack.
            Routine top = record.stack.back();
            Routine::Instruction instruction = top.Resume();
            // The routine may have been stopped, or its owner released, during the resume; what it
            // yielded is then dropped.
            if (!record.running) {
                break;
            }
            if (top.IsDone()) {
                top.SetRunning(false);
                record.stack.pop_back();
                if (record.stack.empty()) {
                    break;
                }
                // The routine below resumes at once, in the same step: when A waits for B and B
                // ends, A goes on without losing a frame.
                continue;
            }
            waiting = Wait(record, std::move(instruction));
        }
    } catch (...) {
        Console::LogException(std::current_exception());
        waiting = false;
    }
    record.stepping = false;
    if (!waiting || !record.running) {
        Finish(record);
    }
}

// Answers false when the instruction was a nested routine that is now on the stack, to be run at once.
bool RoutineScheduler::Wait(Record& record, Routine::Instruction instruction) {
    const int frame = Time::frameCount();
    if (auto* nested = std::get_if<Routine>(&instruction); nested != nullptr && *nested) {
        // Thrown inside Step's try block, so it is logged and ends the waiting routine; the one
        // already running is left alone.
        if (nested->IsRunning()) {
            throw InvalidOperationException("A routine cannot wait for a routine that is already running.");
        }
        nested->SetRunning(true);
        record.stack.push_back(std::move(*nested));
        return false;
    }
    if (const auto* seconds = std::get_if<WaitForSeconds>(&instruction)) {
        record.wait = RoutineWait::Seconds;
        // Both limits must be met. A wait of 0.5 seconds begun in frame 10 at time 2.0 ends in the
        // first pass from frame 11 on whose time is at least 2.5; a wait of 0 seconds ends in
        // frame 11.
        record.resumeTime = Time::timeAsDouble() + seconds->seconds;
        record.resumeFrame = frame + 1;
    } else if (std::holds_alternative<WaitForEndOfFrame>(instruction)) {
        record.wait = RoutineWait::EndOfFrame;
        // A wait begun during frame 10, before its end pass, is due at the end of frame 10. One
        // begun in the end pass itself, or outside a frame, is due in frame 11.
        const bool beforeThisEnd = World::InFrame() && !State().atEndOfFrame;
        record.resumeFrame = beforeThisEnd ? frame : frame + 1;
    } else {
        // nullptr, or an empty routine: the next frame.
        record.wait = RoutineWait::NextFrame;
        record.resumeFrame = frame + 1;
    }
    return true;
}

// Frees the record, so the reference is dead once this returns. The slot is given up before the
// routines are destroyed, and a destructor that looks up the old handle finds nothing.
void RoutineScheduler::Finish(Record& record) {
    for (Routine& routine : record.stack) {
        routine.SetRunning(false);
    }
    record.running = false;
    record.wait = RoutineWait::None;
    Unlist(&record);
    if (record.owner != nullptr) {
        std::erase(record.owner->m_Coroutines, record.handle);
    }
    // Last: freeing the frames runs the routines' destructors, which may start or stop routines.
    const std::unique_ptr<Record> freed = TakeRecord(record.handle.m_Slot);
}

void RoutineScheduler::Halt(Record& record) {
    if (!record.running) {
        return;
    }
    record.running = false;
    // A routine stopped from inside its own step finishes when the step returns.
    if (!record.stepping) {
        Finish(record);
    }
}

void RoutineScheduler::Stop(MonoBehaviour& owner, Coroutine handle) {
    // Stopping during the routine's own step only marks it, so code after the stop call still runs
    // up to the next yield.
    if (Record* record = Find(handle); record != nullptr && record->owner == &owner) {
        Halt(*record);
    }
}

void RoutineScheduler::Stop(MonoBehaviour& owner, std::string_view methodName) {
    // A copy: stopping a routine takes it off the owner's list.
    const std::vector<Coroutine> handles = owner.m_Coroutines;
    for (const Coroutine handle : handles) {
        // Looked up afresh for each handle, since stopping one routine can end others in the
        // copied list. Unnamed routines never match, even when the given name is empty.
        if (Record* record = Find(handle);
            record != nullptr && !record->methodName.empty() && record->methodName == methodName) {
            Halt(*record);
        }
    }
}

void RoutineScheduler::Stop(MonoBehaviour& owner, const Routine& routine) {
    const std::vector<Coroutine> handles = owner.m_Coroutines;
    for (const Coroutine handle : handles) {
        // Only the started routine at the bottom of the stack is compared; passing a nested one
        // stops nothing.
        if (Record* record = Find(handle);
            record != nullptr && record->running && !record->stack.empty() && record->stack.front() == routine) {
            Halt(*record);
        }
    }
}

void RoutineScheduler::StopAll(MonoBehaviour& owner) {
    const std::vector<Coroutine> handles = owner.m_Coroutines;
    for (const Coroutine handle : handles) {
        if (Record* record = Find(handle)) {
            Halt(*record);
        }
    }
}

void RoutineScheduler::Release(MonoBehaviour& owner) {
    // Holds the records until the owner's list has been walked and cleared, so no routine
    // destructor runs during the loop. Finish would not do here, as it erases from that same list.
    std::vector<std::unique_ptr<Record>> freed;
    for (const Coroutine handle : owner.m_Coroutines) {
        if (Record* record = Find(handle)) {
            record->running = false;
            // Finish runs later for a record that is stepping now, and must not reach for the
            // owner by then.
            record->owner = nullptr;
            Unlist(record);
            // A record stepping now is freed when its step ends.
            if (!record->stepping) {
                freed.push_back(TakeRecord(handle.m_Slot));
            }
        }
    }
    owner.m_Coroutines.clear();
}

template <class Due>
void RoutineScheduler::ResumeDue(Due due) {
    PassScope pass;
    auto& running = State().running;
    // The count is fixed up front, so routines started during the pass wait for a later one.
    // Indexing is needed because such a start may reallocate the list.
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record* record = running[i];
        // A record in the middle of its step is skipped, since a coroutine cannot be resumed while
        // it is already executing.
        if (record != nullptr && record->running && !record->stepping && due(*record)) {
            Step(*record);
        }
    }
}

void RoutineScheduler::ResumeWaiting() {
    // Frame and time are read once, so each record in the pass is judged by the same clock.
    const int frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    ResumeDue([frame, now](const Record& record) {
        switch (record.wait) {
        case RoutineWait::NextFrame:
            return frame >= record.resumeFrame;
        case RoutineWait::Seconds:
            return frame >= record.resumeFrame && now >= record.resumeTime;
        default:
            return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    const int frame = Time::frameCount();
    // Set for the whole pass, so that a routine looping on end-of-frame waits is given the next
    // frame and runs once per frame.
    State().atEndOfFrame = true;
    ResumeDue([frame](const Record& record) {
        return record.wait == RoutineWait::EndOfFrame && frame >= record.resumeFrame;
    });
    State().atEndOfFrame = false;
}

void RoutineScheduler::ResetForTests() {
    // Moved out first: freeing the records runs routine destructors, which may start routines.
    const Schedule old = std::exchange(State(), Schedule{});
}

} // namespace Engine
