/*
 * Runs callbacks on the main thread, either in the next step or after a delay and repeatedly. New
 * tasks wait in m_TMPTaskList until Update moves them to m_NormalTaskList, sweeps out the deleted
 * ones, drains the posted actions and runs what is due. Adding and deleting leave the length of
 * m_NormalTaskList alone, so callbacks may do both while it is being walked. An id stays in
 * m_TidList from GetTid until its task has finished or been swept.
 */
#include "corvane/utils/task/GameTaskUtil.h"

#include "engine/base/StandardOutput.h"
#include "engine/loop/Time.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace Corvane::Utils {

ENGINE_DEFINE_TYPE(GameTaskUtil, Engine::Type::Class<GameTaskUtil>("Corvane.Utils", "GameTaskUtil")
                                     .Base<Engine::MonoBehaviour>()
                                     .Creates<Engine::Component>())

namespace {

// The library is loaded by the thread that goes on to run the frame loop.
const std::thread::id kMainThread = std::this_thread::get_id();

bool IsMainThread() {
    return std::this_thread::get_id() == kMainThread;
}

} // namespace

MainThreadQueue& GameTaskUtil::MainThreadTask() {
    static MainThreadQueue queue;
    return queue;
}

void GameTaskUtil::RunInMainThread(Engine::Action<> callBack) {
    if (IsMainThread()) {
        Instance();
    }
    MainThreadTask().Enqueue(std::move(callBack));
}

int GameTaskUtil::AddTask(Engine::Action<> callBack, float delay, int count, PeTimeEnum timeUnit) {
    return Instance()->AddTimeTask(std::move(callBack), delay, count, timeUnit);
}

int GameTaskUtil::AddTimeTask(Engine::Action<> callBack, float delay, int count, PeTimeEnum timeUnit) {
    const float milliseconds = ToMilliseconds(delay, timeUnit);
    const int id = GetTid();
    // A 2 second delay asked for at game time 10 s gives a due time of 2000 + 10000 = 12000.
    AddTaskToTempList(std::make_shared<PeTimeTask>(id, milliseconds + Now(), std::move(callBack), count, milliseconds));
    return id;
}

bool GameTaskUtil::DeleteTask(int taskId) {
    GameTaskUtil* self = Instance();
    for (const TaskList* list : {&self->m_NormalTaskList, &self->m_TMPTaskList}) {
        const auto it = std::find_if(list->begin(), list->end(), [taskId](const auto& t) { return t->id == taskId; });
        if (it != list->end()) {
            (*it)->isDispose = true;
            // Tells the next RemoveDisPoseTask to sweep; until then the id stays taken and a
            // second delete still answers true.
            self->m_HasDisposed = true;
            return true;
        }
    }
    return false;
}

bool GameTaskUtil::ReplaceTask(int taskId, Engine::Action<> callBack, float delay, int count, PeTimeEnum timeUnit) {
    const float milliseconds = ToMilliseconds(delay, timeUnit);
    // Bears the old id, which m_TidList already holds for a listed task, so GetTid is not asked.
    auto task = std::make_shared<PeTimeTask>(taskId, milliseconds + Now(), std::move(callBack), count, milliseconds);
    for (TaskList* list : {&m_TMPTaskList, &m_NormalTaskList}) {
        const auto it = std::find_if(list->begin(), list->end(), [taskId](const auto& t) { return t->id == taskId; });
        if (it != list->end()) {
            *it = std::move(task);
            return true;
        }
    }
    return false;
}

void GameTaskUtil::ResetForTests() {
    MainThreadTask().Clear();
}

void GameTaskUtil::DoAwake() {
    // Instance is set by now: to this component, or to the one that was there first.
    m_IsInstance = Instance() == this;
}

void GameTaskUtil::Update() {
    if (!m_IsInstance) {
        return;
    }
    // Joining comes before the sweep, so a task added and deleted since the last step leaves
    // without running.
    AddTempToOfficeList();
    RemoveDisPoseTask();
    DoTheTask();
}

void GameTaskUtil::OnDestroy() {
    if (m_IsInstance) {
        MainThreadTask().Clear();
    }
}

float GameTaskUtil::ToMilliseconds(float delay, PeTimeEnum timeUnit) {
    switch (timeUnit) {
    case PeTimeEnum::MILLISECOND:
        return delay;
    case PeTimeEnum::SECOND:
        return delay * 1000;
    case PeTimeEnum::MINUTE:
        return delay * 1000 * 60;
    case PeTimeEnum::HOUR:
        return delay * 1000 * 60 * 60;
    case PeTimeEnum::DAY:
        return delay * 1000 * 60 * 60 * 24;
    }
    Engine::StandardOutput::WriteLine("Add Task TimeUnit Type Error...");
    return delay;
}

float GameTaskUtil::Now() {
    return Engine::Time::time() * 1000;
}

void GameTaskUtil::AddTaskToTempList(std::shared_ptr<PeTimeTask> task) {
    m_TMPTaskList.push_back(std::move(task));
}

void GameTaskUtil::AddTempToOfficeList() {
    m_NormalTaskList.insert(m_NormalTaskList.end(), std::make_move_iterator(m_TMPTaskList.begin()),
                            std::make_move_iterator(m_TMPTaskList.end()));
    m_TMPTaskList.clear();
}

void GameTaskUtil::RemoveDisPoseTask() {
    if (!m_HasDisposed) {
        return;
    }
    m_HasDisposed = false;
    for (TaskList* list : {&m_NormalTaskList, &m_TMPTaskList}) {
        std::erase_if(*list, [this](const auto& task) {
            if (task->isDispose) {
                RemoveTaskId(task->id);
            }
            return task->isDispose;
        });
    }
}

void GameTaskUtil::DoTheTask() {
    // Tasks that these actions add land in m_TMPTaskList after this step's merge, so they cannot
    // run before the next step.
    MainThreadTask().Drain();
    RunDueTasks();
}

void GameTaskUtil::RunDueTasks() {
    const float now = Now();
    // From the back, so erasing entry i moves only entries already visited.
    for (auto i = static_cast<std::ptrdiff_t>(m_NormalTaskList.size()) - 1; i >= 0; --i) {
        // The sweep came before this step's callbacks, so a task deleted by one of them is still
        // listed and is skipped here.
        if (const PeTimeTask& candidate = *m_NormalTaskList[i]; now < candidate.destTime || candidate.isDispose) {
            continue;
        }
        // Held here: a callback that replaces its own task must not free the task that is running.
        const std::shared_ptr<PeTimeTask> task = m_NormalTaskList[i];
        if (task->callBack) {
            task->callBack();
        }
        // A count of 3 goes 2, 1, 0 over three runs; 0 ends after its first run, and a negative
        // count is never lowered.
        if (task->count >= 1) {
            --task->count;
        }
        if (task->count != 0) {
            // Steps from the old due time, not from now, so late frames do not shift the schedule.
            // With delay 100, due at 1000 and now 1350, it runs once here, becomes due at 1100 and
            // catches up one run per step.
            task->destTime += task->delay;
        } else if (m_NormalTaskList[i] == task) {
            // Not reached when the callback replaced its own task: the slot then holds the new
            // one, which still needs the id.
            RemoveTaskId(task->id);
            m_NormalTaskList.erase(m_NormalTaskList.begin() + i);
        }
    }
}

void GameTaskUtil::RemoveTaskId(int taskId) {
    if (const auto it = std::find(m_TidList.begin(), m_TidList.end(), taskId); it != m_TidList.end()) {
        m_TidList.erase(it);
    }
}

int GameTaskUtil::GetTid() {
    // Ids run from 1 to the largest int less one, then start again at 1, skipping those in use.
    do {
        m_Tid = m_Tid + 1 == std::numeric_limits<int>::max() ? 1 : m_Tid + 1;
    } while (std::find(m_TidList.begin(), m_TidList.end(), m_Tid) != m_TidList.end());
    m_TidList.push_back(m_Tid);
    return m_Tid;
}

} // namespace Corvane::Utils
