/*
 * Measures one ModuleSystem update over 1, 16 and 256 modules beside two plain loops that make the
 * same virtual calls. The pass and the closer baseline both get their modules from
 * RegisterModules, which also runs one update before the timing starts. ModuleSystem is static
 * state shared between runs, so the benchmarks that register modules reset it before and after.
 */
#include "corvane/FrameworkTypes.h"
#include "corvane/modules/core/ModuleSystem.h"

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// Each interface needs its own type record to be listed separately; the modules all count calls.
class CountingModule final : public Corvane::Module, public Corvane::IUpdateModule {
public:
    void OnInit() override {}
    void Shutdown() override {}
    void Update(float elapseSeconds, float) override {
        m_Total += elapseSeconds;
        // Makes the sum count as used, so the compiler cannot drop the additions. The float stops
        // growing at 524288, where 0.016 is less than half a rounding step, but the work per call
        // stays the same.
        benchmark::DoNotOptimize(m_Total);
    }

private:
    float m_Total = 0;
};

// CountingModule does not derive from this interface; it serves only as the type argument of
// RegisterModule.
class ICounting {
    ENGINE_TYPE(ICounting)
public:
    virtual ~ICounting() = default;
};
ENGINE_DEFINE_TYPE(ICounting, Engine::Type::Interface<ICounting>("Bench", "ICounting"))

std::vector<std::shared_ptr<CountingModule>> RegisterModules(int count) {
    // The library may call a benchmark function several times to settle the iteration count, so
    // each call has to start from an empty system.
    Corvane::ModuleSystem::ResetForTests();
    std::vector<std::shared_ptr<CountingModule>> modules;
    for (int i = 0; i < count; ++i) {
        auto module = std::make_shared<CountingModule>();
        // Registration comes before the move below, which leaves the local pointer null.
        Corvane::ModuleSystem::RegisterModule<ICounting>(module);
        modules.push_back(std::move(module));
    }
    // Zero times leave the totals at 0, and work done only on a first pass stays out of the
    // measure.
    Corvane::ModuleSystem::Update(0, 0);
    return modules;
}

void BM_ModuleSystemUpdate(benchmark::State& state) {
    const auto modules = RegisterModules(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Corvane::ModuleSystem::Update(0.016f, 0.016f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Corvane::ModuleSystem::ResetForTests();
}
BENCHMARK(BM_ModuleSystemUpdate)->Arg(1)->Arg(16)->Arg(256);

// The baseline: the same objects updated through a plain loop of virtual calls.
void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::shared_ptr<Corvane::IUpdateModule>> modules;
    for (int i = 0; i < state.range(0); ++i) {
        modules.push_back(std::make_shared<CountingModule>());
    }
    for (auto _ : state) {
        for (const auto& module : modules) {
            module->Update(0.016f, 0.016f);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1)->Arg(16)->Arg(256);

// The closer baseline: the registered modules themselves, in a plain loop of a function that takes
// the times as arguments, as the pass does.
[[gnu::noinline]] void PlainPass(Corvane::IUpdateModule* const* modules, std::size_t count, float elapseSeconds,
                                 float realElapseSeconds) {
    for (std::size_t i = 0; i < count; ++i) {
        modules[i]->Update(elapseSeconds, realElapseSeconds);
    }
}

void BM_PlainPassOverRegistered(benchmark::State& state) {
    const auto registered = RegisterModules(static_cast<int>(state.range(0)));
    std::vector<Corvane::IUpdateModule*> modules;
    for (const auto& module : registered) {
        // The conversion to the interface pointer happens once here, outside the timed loop. The
        // raw pointers stay valid because registered shares ownership until the function returns.
        modules.push_back(module.get());
    }
    for (auto _ : state) {
        PlainPass(modules.data(), modules.size(), 0.016f, 0.016f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Corvane::ModuleSystem::ResetForTests();
}
BENCHMARK(BM_PlainPassOverRegistered)->Arg(1)->Arg(16)->Arg(256);

} // namespace

BENCHMARK_MAIN();
