#pragma once

#include "corvane/utils/singleton/SingleMonoInstance.h"
#include "corvane/utils/task/MainThreadQueue.h"
#include "corvane/utils/task/PeTimeEnum.h"
#include "corvane/utils/task/PeTimeTask.h"
#include "engine/base/Delegate.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Corvane::Utils {

// The main-thread queue and the task scheduler, stepped once per frame on the main thread: first
// the tasks added since the last step join, deleted tasks leave, the queue is drained, then due
// tasks run, the newest first. Due times are milliseconds of scaled game time, so nothing comes due
// while the time scale is 0. Callbacks are not guarded: an exception ends the step, and what was
// not reached waits for the next one.
//
// Only RunInMainThread may be called from other threads. Create the scheduler (Instance) on the
// main thread before other threads post; what they post earlier waits for it.
class GameTaskUtil final : public SingleMonoInstance<GameTaskUtil> {
    ENGINE_OBJECT(GameTaskUtil)

public:
    // Any thread. Runs callBack (null allowed) on the main thread in the scheduler's next step; on
    // the main thread this also creates the scheduler when there is none.
    static void RunInMainThread(Engine::Action<> callBack);
    // Any other callable goes into the queue as it is: a post needs no delegate identity.
    template <class F>
    requires MainThreadQueue::PlainAction<F>
    static void RunInMainThread(F&& callBack) {
        if (IsMainThread()) {
            Instance();
        }
        MainThreadTask().Enqueue(std::forward<F>(callBack));
    }
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> && std::is_constructible_v<Engine::Action<>, C*, M> static void
    RunInMainThread(C* object, M member) {
        RunInMainThread(Engine::Action<>(object, member));
    }

    // Runs callBack every `delay` (in timeUnit) until `count` runs are done; a negative count runs
    // until the task is deleted, 0 runs once. Answers the task's id.
    static int AddTask(Engine::Action<> callBack, float delay = 1000, int count = -1,
                       PeTimeEnum timeUnit = PeTimeEnum::MILLISECOND);
    int AddTimeTask(Engine::Action<> callBack, float delay = 1000, int count = -1,
                    PeTimeEnum timeUnit = PeTimeEnum::MILLISECOND);
    // From a member function, the form of a method group: AddTask(this, &Hud::OnTick, 500).
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> && std::is_constructible_v<Engine::Action<>, C*, M> static int
    AddTask(C* object, M member, float delay = 1000, int count = -1, PeTimeEnum timeUnit = PeTimeEnum::MILLISECOND) {
        return AddTask(Engine::Action<>(object, member), delay, count, timeUnit);
    }
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> && std::is_constructible_v<Engine::Action<>, C*, M> int
    AddTimeTask(C* object, M member, float delay = 1000, int count = -1,
                PeTimeEnum timeUnit = PeTimeEnum::MILLISECOND) {
        return AddTimeTask(Engine::Action<>(object, member), delay, count, timeUnit);
    }
    // Marks the task deleted; false when no listed task bears the id.
    static bool DeleteTask(int taskId);
    // Puts a new task in the place of the listed one with that id (a deleted one included); false,
    // dropping the new task, when there is none. Called from the task's own callback, the new task
    // survives that run.
    bool ReplaceTask(int taskId, Engine::Action<> callBack, float delay, int count = 1,
                     PeTimeEnum timeUnit = PeTimeEnum::MILLISECOND);
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> && std::is_constructible_v<Engine::Action<>, C*, M> bool
    ReplaceTask(int taskId, C* object, M member, float delay, int count = 1,
                PeTimeEnum timeUnit = PeTimeEnum::MILLISECOND) {
        return ReplaceTask(taskId, Engine::Action<>(object, member), delay, count, timeUnit);
    }

    // Lets a test start the ids near their end.
    void SetTidForTests(int tid) { m_Tid = tid; }
    // Drops the actions still queued.
    static void ResetForTests();

protected:
    void DoAwake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A listed task: what the walk reads, and the task's record, reached only when it is due. A
    // finished task's record is let go during the walk and its entry left out after it.
    struct TaskEntry {
        // When it is next due.
        float destTime;
        int id;
        std::unique_ptr<PeTimeTask> task;
    };
    using TaskList = std::vector<TaskEntry>;

    // The queue lives beyond any one scheduler object, so that a post from another thread never
    // has to find or create it.
    static MainThreadQueue& MainThreadTask();
    static float ToMilliseconds(float delay, PeTimeEnum timeUnit);
    static float Now();
    static bool IsMainThread();
    // The entry that bears taskId in list, or null.
    static TaskEntry* Find(TaskList& list, int taskId);

    void AddTaskToTempList(TaskEntry task);
    void AddTempToOfficeList();
    void RemoveDisPoseTask();
    void DoTheTask();
    void RunDueTasks();
    // Runs a due task; answers whether it finished.
    bool RunTask(TaskEntry& entry);
    void RemoveTaskId(int taskId);
    int GetTid();

    TaskList m_NormalTaskList;
    TaskList m_TMPTaskList;
    std::unordered_set<int> m_TidList;
    int m_Tid = 0;
    // Whether a task was deleted since the last step: only then do the lists need a sweep.
    bool m_HasDisposed = false;
    // While due tasks run, a replaced task waits here: it may be the one that is running.
    bool m_RunningTasks = false;
    std::vector<std::unique_ptr<PeTimeTask>> m_ReplacedWhileRunning;
    // False for a second scheduler object, which destroys itself and must leave the queue alone.
    bool m_IsInstance = false;
};

} // namespace Corvane::Utils
