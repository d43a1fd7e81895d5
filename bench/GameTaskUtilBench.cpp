#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/SceneManager.h"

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

void BM_GameTaskUtilStep(benchmark::State& state) {
    GameTaskUtil* scheduler = FreshScheduler();
    long ran = 0;
    for (int i = 0; i < state.range(0); ++i) {
        scheduler->AddTimeTask([&ran] { ++ran; }, DelayOf(i));
    }
    for (auto _ : state) {
        Engine::PlayerLoop::RunFrame(kFrame);
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::SceneManager::ResetForTests();
}
BENCHMARK(BM_GameTaskUtilStep)->Arg(10000);

// What a frame costs with the scheduler and no task: the part of the figure above that is not the walk.
void BM_FrameWithoutTasks(benchmark::State& state) {
    FreshScheduler();
    for (auto _ : state) {
        Engine::PlayerLoop::RunFrame(kFrame);
    }
    Engine::SceneManager::ResetForTests();
}
BENCHMARK(BM_FrameWithoutTasks);

// The baseline: the same tasks as plain records with std::function callbacks, walked newest first.
void BM_PlainTaskLoop(benchmark::State& state) {
    struct PlainTask {
        float due;
        float delay;
        std::function<void()> callback;
    };
    long ran = 0;
    std::vector<PlainTask> tasks;
    for (int i = 0; i < state.range(0); ++i) {
        tasks.push_back({DelayOf(i), DelayOf(i), [&ran] {
                             ++ran;
                         }});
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
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainTaskLoop)->Arg(10000);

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
void BM_PlainMutexDequeQueue(benchmark::State& state) {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    int ran = 0;
    const auto drain = [&] {
        for (;;) {
            std::function<void()> action;
            {
                std::lock_guard lock(mutex);
                if (queue.empty()) {
                    return;
                }
                action = std::move(queue.front());
                queue.pop_front();
            }
            action();
        }
    };
    for (auto _ : state) {
        PostAndDrain(
            static_cast<int>(state.range(0)), ran,
            [&] {
                std::lock_guard lock(mutex);
                queue.emplace_back([&ran] { ++ran; });
            },
            drain);
    }
    state.SetItemsProcessed(state.iterations() * kPosts);
}
BENCHMARK(BM_PlainMutexDequeQueue)->Arg(1)->Arg(4)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
