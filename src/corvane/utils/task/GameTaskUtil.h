#pragma once

#include "corvane/utils/singleton/SingleMonoInstance.h"
#include "corvane/utils/task/MainThreadQueue.h"
#include "corvane/utils/task/PeTimeEnum.h"
#include "corvane/utils/task/PeTimeTask.h"
#include "engine/base/Delegate.h"

#include <memory>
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

    // Runs callBack every `delay` (in timeUnit) until `count` runs are done; a negative count runs
    // until the task is deleted, 0 runs once. Answers the task's id.
    static int AddTask(Engine::Action<> callBack, float delay = 1000, int count = -1,
                       PeTimeEnum timeUnit = PeTimeEnum::MILLISECOND);
    int AddTimeTask(Engine::Action<> callBack, float delay = 1000, int count = -1,
                    PeTimeEnum timeUnit = PeTimeEnum::MILLISECOND);
    // Marks the task deleted; false when no listed task bears the id.
    static bool DeleteTask(int taskId);
    // Puts a new task in the place of the listed one with that id (a deleted one included); false,
    // dropping the new task, when there is none. Called from the task's own callback, the new task
    // survives that run.
    bool ReplaceTask(int taskId, Engine::Action<> callBack, float delay, int count = 1,
                     PeTimeEnum timeUnit = PeTimeEnum::MILLISECOND);

    // Lets a test start the ids near their end.
    void SetTidForTests(int tid) { m_Tid = tid; }
    // Drops the actions still queued.
    static void ResetForTests();

protected:
    void DoAwake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using TaskList = std::vector<std::shared_ptr<PeTimeTask>>;

    // The queue lives beyond any one scheduler object, so that a post from another thread never
    // has to find or create it.
    static MainThreadQueue& MainThreadTask();
    static float ToMilliseconds(float delay, PeTimeEnum timeUnit);
    static float Now();

    void AddTaskToTempList(std::shared_ptr<PeTimeTask> task);
    void AddTempToOfficeList();
    void RemoveDisPoseTask();
    void DoTheTask();
    void RunDueTasks();
    void RemoveTaskId(int taskId);
    int GetTid();

    TaskList m_NormalTaskList;
    TaskList m_TMPTaskList;
    std::vector<int> m_TidList;
    int m_Tid = 0;
    // Whether a task was deleted since the last step: only then do the lists need a sweep.
    bool m_HasDisposed = false;
    // False for a second scheduler object, which destroys itself and must leave the queue alone.
    bool m_IsInstance = false;
};

} // namespace Corvane::Utils
