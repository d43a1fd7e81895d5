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

// How many entries ahead of the walk a due task's record is fetched.
constexpr std::size_t kPrefetchDistance = 128;

// The library is loaded by the thread that goes on to run the frame loop.
const std::thread::id kMainThread = std::this_thread::get_id();

} // namespace

bool GameTaskUtil::IsMainThread() {
    return std::this_thread::get_id() == kMainThread;
}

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
    AddTaskToTempList(TaskEntry{milliseconds + Now(), id,
                                std::make_unique<PeTimeTask>(id, std::move(callBack), count, milliseconds)});
    return id;
}

GameTaskUtil::TaskEntry* GameTaskUtil::Find(TaskList& list, int taskId) {
    // A finished task's entry, let go during the walk, no longer counts.
    const auto it = std::find_if(list.begin(), list.end(),
                                 [taskId](const TaskEntry& entry) { return entry.id == taskId && entry.task; });
    return it == list.end() ? nullptr : &*it;
}

bool GameTaskUtil::DeleteTask(int taskId) {
    GameTaskUtil* self = Instance();
    for (TaskList* list : {&self->m_NormalTaskList, &self->m_TMPTaskList}) {
        if (TaskEntry* entry = Find(*list, taskId)) {
            entry->task->isDispose = true;
            self->m_HasDisposed = true;
            return true;
        }
    }
    return false;
}

bool GameTaskUtil::ReplaceTask(int taskId, Engine::Action<> callBack, float delay, int count, PeTimeEnum timeUnit) {
    const float milliseconds = ToMilliseconds(delay, timeUnit);
    auto replacement = std::make_unique<PeTimeTask>(taskId, std::move(callBack), count, milliseconds);
    for (TaskList* list : {&m_TMPTaskList, &m_NormalTaskList}) {
        if (TaskEntry* entry = Find(*list, taskId)) {
            entry->destTime = milliseconds + Now();
            std::swap(entry->task, replacement);
            if (m_RunningTasks) {
                m_ReplacedWhileRunning.push_back(std::move(replacement));
            }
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

void GameTaskUtil::AddTaskToTempList(TaskEntry task) {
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
        std::erase_if(*list, [this](const TaskEntry& entry) {
            if (entry.task->isDispose) {
                RemoveTaskId(entry.id);
            }
            return entry.task->isDispose;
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
    // Finished tasks are left out once the walk is over, also when a callback throws.
    struct Walk {
        GameTaskUtil& scheduler;
        bool finished = false;
        ~Walk() {
            scheduler.m_RunningTasks = false;
            scheduler.m_ReplacedWhileRunning.clear();
            if (finished) {
                std::erase_if(scheduler.m_NormalTaskList, [](const TaskEntry& entry) { return !entry.task; });
            }
        }
    } walk{*this};
    m_RunningTasks = true;
    const float now = Now();
    // A callback adds to the temporary list only: this one keeps its storage for the whole walk.
    TaskEntry* const entries = m_NormalTaskList.data();
    for (std::size_t i = m_NormalTaskList.size(); i-- > 0;) {
        // The record of a task due a little further on is asked for now, so that it has arrived by
        // the time the walk reaches it. Only a hint: the task is tested again there.
        if (i >= kPrefetchDistance && !(now < entries[i - kPrefetchDistance].destTime)) {
            __builtin_prefetch(entries[i - kPrefetchDistance].task.get());
        }
        if (now < entries[i].destTime) {
            continue;
        }
        if (const PeTimeTask* task = entries[i].task.get(); task == nullptr || task->isDispose) {
            continue;
        }
        walk.finished |= RunTask(entries[i]);
    }
}

bool GameTaskUtil::RunTask(TaskEntry& entry) {
    // A callback that replaces its own task leaves it with m_ReplacedWhileRunning: it stays valid.
    PeTimeTask* const task = entry.task.get();
    if (task->callBack) {
        task->callBack();
    }
    if (task->count >= 1) {
        --task->count;
    }
    // A task replaced by its own callback is the replacement's now.
    if (entry.task.get() != task) {
        return false;
    }
    if (task->count != 0) {
        entry.destTime += task->delay;
        return false;
    }
    RemoveTaskId(task->id);
    entry.task.reset();
    return true;
}

void GameTaskUtil::RemoveTaskId(int taskId) {
    m_TidList.erase(taskId);
}

int GameTaskUtil::GetTid() {
    // Ids run from 1 to the largest int less one, then start again at 1, skipping those in use.
    do {
        m_Tid = m_Tid + 1 == std::numeric_limits<int>::max() ? 1 : m_Tid + 1;
    } while (m_TidList.contains(m_Tid));
    m_TidList.insert(m_Tid);
    return m_Tid;
}

} // namespace Corvane::Utils
