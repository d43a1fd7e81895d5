#include "engine/loop/PlayerLoop.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SceneManager.h"

#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// The work every component does in each of its three per-frame hooks.
struct Work {
    void Tick() {
        ++ticks;
        benchmark::DoNotOptimize(ticks);
    }
    long ticks = 0;
};

class Ticking : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Ticking)
public:
    Work work;

protected:
    void FixedUpdate() override { work.Tick(); }
    void Update() override { work.Tick(); }
    void LateUpdate() override { work.Tick(); }
};
ENGINE_DEFINE_TYPE(Ticking, Engine::Type::Class<Ticking>("Bench", "Ticking").Base<Engine::MonoBehaviour>())

// A whole frame (one fixed step, update, late update, end of frame) over that many components.
void BM_RunFrame(benchmark::State& state) {
    Engine::SceneManager::ResetForTests();
    Engine::PlayerLoop::ResetForTests();
    for (int i = 0; i < state.range(0); ++i) {
        Engine::GameObject::Create("ticking")->AddComponent<Ticking>();
    }
    Engine::PlayerLoop::RunFrame(0);
    for (auto _ : state) {
        Engine::PlayerLoop::RunFrame(0.02F);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    Engine::SceneManager::ResetForTests();
}
BENCHMARK(BM_RunFrame)->Arg(1)->Arg(100)->Arg(1000);

// The baseline: the same three calls per component through plain loops over std::functions.
void BM_StdFunctionPasses(benchmark::State& state) {
    std::vector<Work> works(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void()>> hooks;
    for (Work& work : works) {
        hooks.emplace_back([&work] { work.Tick(); });
    }
    for (auto _ : state) {
        for (int pass = 0; pass < 3; ++pass) {
            for (const auto& hook : hooks) {
                hook();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_StdFunctionPasses)->Arg(1)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
