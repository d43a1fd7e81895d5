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

// The timed part of every loop baseline: each listener called with the argument.
template <class Listeners, class Argument>
void CallEach(benchmark::State& state, const Listeners& listeners, const Argument& argument) {
    for (auto _ : state) {
        for (const auto& listener : listeners) {
            listener(argument);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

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
        listeners.emplace_back([&counter](int value) { counter.OnValue(value); });
    }
    CallEach(state, listeners, 1);
}
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(10)->Arg(100);

// A baseline that binds the way a delegate must: a member pointer and an object, known only at run
// time, so that the call goes through the member pointer as the delegate's does.
void BM_StdFunctionMemberLoop(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(int)>> listeners;
    void (Counter::*member)(int) = &Counter::OnValue;
    benchmark::DoNotOptimize(member);
    for (Counter& counter : counters) {
        listeners.emplace_back(std::bind_front(member, &counter));
    }
    CallEach(state, listeners, 1);
}
BENCHMARK(BM_StdFunctionMemberLoop)->Arg(1)->Arg(10)->Arg(100);

// The delegates alone, without the bus: what a member binding costs beside the std::function.
void BM_DelegateLoop(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<Engine::Action<int>> listeners;
    for (Counter& counter : counters) {
        listeners.emplace_back(&counter, &Counter::OnValue);
    }
    CallEach(state, listeners, 1);
}
BENCHMARK(BM_DelegateLoop)->Arg(1)->Arg(10)->Arg(100);

struct Unit {
    virtual ~Unit() = default;
};
struct Tank : Unit {};

struct UnitCounter {
    void OnUnit(const std::shared_ptr<Unit>& unit) { benchmark::DoNotOptimize(unit.get()); }
    void OnTank(const std::shared_ptr<Tank>& tank) { benchmark::DoNotOptimize(tank.get()); }
};

// The same send to listeners of the sent type: what the base-type send is measured against.
void BM_GameEventSendToSameTypeListener(benchmark::State& state) {
    std::vector<UnitCounter> counters(static_cast<std::size_t>(state.range(0)));
    for (UnitCounter& counter : counters) {
        Corvane::GameEvent::AddEventListener(kEventId, &counter, &UnitCounter::OnTank);
    }
    const auto tank = std::make_shared<Tank>();
    for (auto _ : state) {
        Corvane::GameEvent::Send(kEventId, tank);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Corvane::GameEvent::Shutdown();
}
BENCHMARK(BM_GameEventSendToSameTypeListener)->Arg(1)->Arg(10);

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

// Its baseline: std::functions of the base type called with the derived pointer, each call making
// the base-type pointer the listener takes, as the bus does.
void BM_StdFunctionLoopToBase(benchmark::State& state) {
    std::vector<UnitCounter> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(const std::shared_ptr<Unit>&)>> listeners;
    for (UnitCounter& counter : counters) {
        listeners.emplace_back([&counter](const std::shared_ptr<Unit>& unit) { counter.OnUnit(unit); });
    }
    const auto tank = std::make_shared<Tank>();
    CallEach(state, listeners, tank);
}
BENCHMARK(BM_StdFunctionLoopToBase)->Arg(1)->Arg(10);

} // namespace

BENCHMARK_MAIN();
