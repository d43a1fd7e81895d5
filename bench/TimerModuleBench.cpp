#include "AllocationCounter.h"
#include "corvane/modules/timer/TimerModule.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using Corvane::TimerArgs;

constexpr float kFrame = 0.016f;

// Looping intervals from 0.5 s to about 1.1 s: a few hundred of 10^4 timers fire in each frame.
float IntervalOf(int i) {
    return 0.5f + static_cast<float>(i % 64) * 0.01f;
}

// What game code binds its timers to: a member function of a view or a system.
class Hud {
public:
    void OnTick(const TimerArgs&) { ++m_Ticks; }
    long Ticks() const { return m_Ticks; }

private:
    long m_Ticks = 0;
};

void BM_TimerModuleUpdate(benchmark::State& state) {
    Corvane::TimerModule timers;
    Hud hud;
    for (int i = 0; i < state.range(0); ++i) {
        timers.AddTimer(&hud, &Hud::OnTick, IntervalOf(i), true);
    }
    timers.Update(0, 0);
    const long firedBefore = hud.Ticks();
    const BenchSupport::AllocationCount allocations;
    for (auto _ : state) {
        timers.Update(kFrame, kFrame);
    }
    allocations.Require(state, hud.Ticks() - firedBefore, "a timer firing allocated");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimerModuleUpdate)->Arg(10000);

// The baseline: the same timers as plain records calling the same member function through a
// std::function with the same argument array, counted down in a loop.
void BM_PlainTimerLoop(benchmark::State& state) {
    struct PlainTimer {
        float left;
        float interval;
        std::function<void(const TimerArgs&)> callback;
        TimerArgs args;
    };
    Hud hud;
    std::vector<PlainTimer> timers;
    for (int i = 0; i < state.range(0); ++i) {
        timers.push_back({IntervalOf(i), IntervalOf(i), std::bind_front(&Hud::OnTick, &hud),
                          std::make_shared<std::vector<Engine::Boxed>>()});
    }
    for (auto _ : state) {
        for (PlainTimer& timer : timers) {
            timer.left -= kFrame;
            if (timer.left <= 0) {
                timer.callback(timer.args);
                timer.left += timer.interval;
            }
        }
    }
    benchmark::DoNotOptimize(hud.Ticks());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainTimerLoop)->Arg(10000);

// Adding n timers to an empty module and walking it once, which places them all.
void BM_TimerModuleAdd(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) {
        state.PauseTiming();
        auto timers = std::make_unique<Corvane::TimerModule>();
        state.ResumeTiming();
        for (int i = 0; i < state.range(0); ++i) {
            timers->AddTimer(&hud, &Hud::OnTick, IntervalOf(i * 7919), true);
        }
        timers->Update(0, 0);
        state.PauseTiming();
        timers.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimerModuleAdd)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The baseline: building a vector of the same records and sorting it by time left.
void BM_BuildAndSortTimers(benchmark::State& state) {
    struct PlainTimer {
        float left;
        int id;
        std::function<void(const TimerArgs&)> callback;
        TimerArgs args;
    };
    Hud hud;
    for (auto _ : state) {
        std::vector<PlainTimer> timers;
        for (int i = 0; i < state.range(0); ++i) {
            timers.push_back({IntervalOf(i * 7919), i + 1, std::bind_front(&Hud::OnTick, &hud),
                              std::make_shared<std::vector<Engine::Boxed>>()});
        }
        std::stable_sort(timers.begin(), timers.end(),
                         [](const PlainTimer& a, const PlainTimer& b) { return a.left < b.left; });
        benchmark::DoNotOptimize(timers.data());
        state.PauseTiming();
        timers.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndSortTimers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
