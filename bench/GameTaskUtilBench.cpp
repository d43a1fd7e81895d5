#include "corvane/utils/task/GameTaskUtil.h"
#include "corvane/utils/task/MainThreadQueue.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using Corvane::Utils::GameTaskUtil;

constexpr float kFrame = 0.016f;
constexpr int kPosts = 10000;

// Repeating delays from 500 ms to about 1.1 s: a few hundred of 10^4 tasks run in each frame.
float DelayOf(int i) {
    return 500.0f + static_cast<float>(i % 64) * 10.0f;
}

// A fresh scene with a started scheduler.
GameTaskUtil* FreshScheduler() {
    Engine::SceneManager::ResetForTests();
    Engine::PlayerLoop::ResetForTests();
    GameTaskUtil* scheduler = GameTaskUtil::Instance();
    Engine::PlayerLoop::RunFrame(0);
    return scheduler;
}

// What game code schedules: a member function of a view or a system.
class Hud {
public:
    void OnTick() { ++m_Ticks; }
    long Ticks() const { return m_Ticks; }

private:
    long m_Ticks = 0;
};

// The seconds one frame takes with the scheduler and no task, measured before the tasks are added.
double SecondsOfAnEmptyFrame() {
    constexpr int kFrames = 20000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        Engine::PlayerLoop::RunFrame(kFrame);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

// One step of n tasks; "ns_per_task" leaves out what the frame costs without them.
void BM_GameTaskUtilStep(benchmark::State& state) {
    GameTaskUtil* scheduler = FreshScheduler();
    const double emptyFrame = SecondsOfAnEmptyFrame();
    Hud hud;
    for (int i = 0; i < state.range(0); ++i) {
        scheduler->AddTimeTask(&hud, &Hud::OnTick, DelayOf(i));
    }
    Engine::PlayerLoop::RunFrame(0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Engine::PlayerLoop::RunFrame(kFrame);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(hud.Ticks());
    state.counters["ns_per_task"] =
        (elapsed / static_cast<double>(state.iterations()) - emptyFrame) * 1e9 / static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::SceneManager::ResetForTests();
}
BENCHMARK(BM_GameTaskUtilStep)->Arg(10000)->Arg(100000);

// What a frame costs with the scheduler and no task: the part of the figure above that is not the walk.
void BM_FrameWithoutTasks(benchmark::State& state) {
    FreshScheduler();
    for (auto _ : state) {
        Engine::PlayerLoop::RunFrame(kFrame);
    }
    Engine::SceneManager::ResetForTests();
}
BENCHMARK(BM_FrameWithoutTasks);

// The baseline: the same tasks as plain records calling the same member function through a
// std::function, walked newest first.
void BM_PlainTaskLoop(benchmark::State& state) {
    struct PlainTask {
        float due;
        float delay;
        std::function<void()> callback;
    };
    Hud hud;
    std::vector<PlainTask> tasks;
    for (int i = 0; i < state.range(0); ++i) {
        tasks.push_back({DelayOf(i), DelayOf(i), std::bind_front(&Hud::OnTick, &hud)});
    }
    float now = 0;
    for (auto _ : state) {
        now += kFrame * 1000;
        for (auto i = static_cast<std::ptrdiff_t>(tasks.size()) - 1; i >= 0; --i) {
            PlainTask& task = tasks[static_cast<std::size_t>(i)];
            if (now >= task.due) {
                task.callback();
                task.due += task.delay;
            }
        }
    }
    benchmark::DoNotOptimize(hud.Ticks());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainTaskLoop)->Arg(10000)->Arg(100000);

// Adding n tasks to a fresh scheduler and the step in which they join.
void BM_GameTaskUtilAdd(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) {
        state.PauseTiming();
        GameTaskUtil* scheduler = FreshScheduler();
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i) {
            scheduler->AddTimeTask(&hud, &Hud::OnTick, DelayOf(i));
        }
        Engine::PlayerLoop::RunFrame(0);
        state.PauseTiming();
        Engine::SceneManager::ResetForTests();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GameTaskUtilAdd)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The baseline: building a vector of the same records and sorting it by due time.
void BM_BuildAndSortTasks(benchmark::State& state) {
    struct PlainTask {
        float due;
        int id;
        std::function<void()> callback;
    };
    Hud hud;
    for (auto _ : state) {
        std::vector<PlainTask> tasks;
        for (int i = 0; i < state.range(0); ++i) {
            tasks.push_back({DelayOf(i), i + 1, std::bind_front(&Hud::OnTick, &hud)});
        }
        std::stable_sort(tasks.begin(), tasks.end(),
                         [](const PlainTask& a, const PlainTask& b) { return a.due < b.due; });
        benchmark::DoNotOptimize(tasks.data());
        state.PauseTiming();
        tasks.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndSortTasks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// kPosts actions posted by `producers` threads at once, as during a frame, then drained by one step.
template <class Post, class Drain>
void PostAndDrain(int producers, int& ran, Post post, Drain drain) {
    ran = 0;
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            for (int i = p; i < kPosts; i += producers) {
                post();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    drain();
    if (ran != kPosts) {
        std::abort();
    }
}

void BM_RunInMainThread(benchmark::State& state) {
    FreshScheduler();
    int ran = 0;
    for (auto _ : state) {
        PostAndDrain(
            static_cast<int>(state.range(0)), ran, [&ran] { GameTaskUtil::RunInMainThread([&ran] { ++ran; }); },
            [] { Engine::PlayerLoop::RunFrame(0); });
    }
    state.SetItemsProcessed(state.iterations() * kPosts);
    Engine::SceneManager::ResetForTests();
}
BENCHMARK(BM_RunInMainThread)->Arg(1)->Arg(4)->UseRealTime();

// The baseline: a plain queue, one lock per post and per taken action, actions run outside the lock.
class PlainQueue {
public:
    void Post(std::function<void()> action) {
        std::lock_guard lock(m_Mutex);
        m_Queue.push_back(std::move(action));
    }

    void Drain() {
        for (;;) {
            std::function<void()> action;
            {
                std::lock_guard lock(m_Mutex);
                if (m_Queue.empty()) {
                    return;
                }
                action = std::move(m_Queue.front());
                m_Queue.pop_front();
            }
            action();
        }
    }

private:
    std::mutex m_Mutex;
    std::deque<std::function<void()>> m_Queue;
};

void BM_PlainMutexDequeQueue(benchmark::State& state) {
    PlainQueue queue;
    int ran = 0;
    for (auto _ : state) {
        PostAndDrain(
            static_cast<int>(state.range(0)), ran, [&] { queue.Post([&ran] { ++ran; }); }, [&] { queue.Drain(); });
    }
    state.SetItemsProcessed(state.iterations() * kPosts);
}
BENCHMARK(BM_PlainMutexDequeQueue)->Arg(1)->Arg(4)->UseRealTime();

// Posts from n threads that keep running while one of them drains now and then, as the main thread
// does once a frame: the queue itself, without starting threads in the measured time.
template <class Post, class Drain>
void PostWhileDraining(benchmark::State& state, Post post, Drain drain) {
    long posts = 0;
    for (auto _ : state) {
        post();
        if (state.thread_index() == 0 && (++posts & 255) == 0) {
            drain();
        }
    }
    if (state.thread_index() == 0) {
        drain();
    }
    state.SetItemsProcessed(state.iterations());
}

Corvane::Utils::MainThreadQueue& SharedQueue() {
    static Corvane::Utils::MainThreadQueue queue;
    return queue;
}

std::atomic<long> g_Ran{0};

void BM_MainThreadQueuePosts(benchmark::State& state) {
    PostWhileDraining(
        state, [] { SharedQueue().Enqueue([] { g_Ran.fetch_add(1, std::memory_order_relaxed); }); },
        [] { SharedQueue().Drain(); });
}
BENCHMARK(BM_MainThreadQueuePosts)->Threads(1)->Threads(4)->UseRealTime();

// The same baseline, posted to while it drains.
void BM_PlainMutexDequePosts(benchmark::State& state) {
    static PlainQueue queue;
    PostWhileDraining(
        state, [] { queue.Post([] { g_Ran.fetch_add(1, std::memory_order_relaxed); }); }, [] { queue.Drain(); });
}
BENCHMARK(BM_PlainMutexDequePosts)->Threads(1)->Threads(4)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
