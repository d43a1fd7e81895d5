#include "corvane/modules/timer/TimerModule.h"

#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 0.016f;

// Looping intervals from 0.5 s to about 1.1 s: a few hundred of 10^4 timers fire in each frame.
float IntervalOf(int i) {
    return 0.5f + static_cast<float>(i % 64) * 0.01f;
}

void BM_TimerModuleUpdate(benchmark::State& state) {
    Corvane::TimerModule timers;
    long fired = 0;
    for (int i = 0; i < state.range(0); ++i) {
        timers.AddTimer([&fired](const Corvane::TimerArgs&) { ++fired; }, IntervalOf(i), true);
    }
    for (auto _ : state) {
        timers.Update(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimerModuleUpdate)->Arg(10000);

// The baseline: the same timers as plain records with std::function callbacks, counted down in a loop.
void BM_PlainTimerLoop(benchmark::State& state) {
    struct PlainTimer {
        float left;
        float interval;
        std::function<void()> callback;
    };
    long fired = 0;
    std::vector<PlainTimer> timers;
    for (int i = 0; i < state.range(0); ++i) {
        timers.push_back({IntervalOf(i), IntervalOf(i), [&fired] {
                              ++fired;
                          }});
    }
    for (auto _ : state) {
        for (PlainTimer& timer : timers) {
            timer.left -= kFrame;
            if (timer.left <= 0) {
                timer.callback();
                timer.left += timer.interval;
            }
        }
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainTimerLoop)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
