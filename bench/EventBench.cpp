/*
 * Measures what sending an event by id costs per listener, beside plain loops over std::function
 * doing the same work. One pair of benchmarks passes an int, the other a shared pointer to a
 * derived type that listeners take as its base. Listeners are bound to counters in a local vector
 * before timing starts, and the event benchmarks call Shutdown while that vector is still alive.
 */
#include "corvane/core/GameEvent.h"

#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEventId = 42;

// The work every listener does, bound the same way a game object binds its handler.
struct Counter {
    void OnValue(int value) {
        total += value;
        // Keeps the addition from being optimised away, which would leave only the dispatch to
        // measure.
        benchmark::DoNotOptimize(total);
    }
    long total = 0;
};

void BM_GameEventSendById(benchmark::State& state) {
    // Sized once and never grown, since the actions below hold pointers to its elements.
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    for (Counter& counter : counters) {
        Corvane::GameEvent::AddEventListener<int>(kEventId, Engine::Action<int>(&counter, &Counter::OnValue));
    }
    for (auto _ : state) {
        Corvane::GameEvent::Send(kEventId, 1);
    }
    // An item is one listener call, not one send: a send to 100 listeners counts as 100, which
    // makes the rates comparable across arguments and with the baseline.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Corvane::GameEvent::Shutdown();
}
BENCHMARK(BM_GameEventSendById)->Arg(1)->Arg(10)->Arg(100);

// The baseline: the same calls through a plain loop over std::functions.
void BM_StdFunctionLoop(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(int)>> listeners;
    for (Counter& counter : counters) {
        // Captures the counter by reference, so counters must not reallocate while listeners is in
        // use.
        listeners.emplace_back([&counter](int value) { counter.OnValue(value); });
    }
    for (auto _ : state) {
        for (const auto& listener : listeners) {
            listener(1);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(10)->Arg(100);

struct Unit {
    virtual ~Unit() = default;
};
struct Tank : Unit {};

struct UnitCounter {
    void OnUnit(const std::shared_ptr<Unit>& unit) { benchmark::DoNotOptimize(unit.get()); }
};

// A listener of a base type reached by a send declaring the derived type: the conversion path.
void BM_GameEventSendToBaseListener(benchmark::State& state) {
    std::vector<UnitCounter> counters(static_cast<std::size_t>(state.range(0)));
    for (UnitCounter& counter : counters) {
        Corvane::GameEvent::AddEventListener<const std::shared_ptr<Unit>&>(
            kEventId, Engine::Action<const std::shared_ptr<Unit>&>(&counter, &UnitCounter::OnUnit));
    }
    // Declared as a pointer to Tank on purpose: make_shared<Unit> would match the listener's type
    // and leave no conversion to measure.
    const auto tank = std::make_shared<Tank>();
    for (auto _ : state) {
        Corvane::GameEvent::Send(kEventId, tank);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Corvane::GameEvent::Shutdown();
}
BENCHMARK(BM_GameEventSendToBaseListener)->Arg(1)->Arg(10);

// Its baseline: std::functions of the base type called with the derived pointer.
void BM_StdFunctionLoopToBase(benchmark::State& state) {
    std::vector<UnitCounter> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(const std::shared_ptr<Unit>&)>> listeners;
    for (UnitCounter& counter : counters) {
        listeners.emplace_back([&counter](const std::shared_ptr<Unit>& unit) { counter.OnUnit(unit); });
    }
    const auto tank = std::make_shared<Tank>();
    for (auto _ : state) {
        for (const auto& listener : listeners) {
            // The argument is a shared_ptr<Tank>, so each call builds a temporary
            // shared_ptr<Unit>, with its reference count going up and down. Ten listeners mean ten
            // conversions per iteration.
            listener(tank);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdFunctionLoopToBase)->Arg(1)->Arg(10);

} // namespace

BENCHMARK_MAIN();
