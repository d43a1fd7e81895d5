/*
 * Measures how fast the resource module and the asset manager beneath it answer for text assets,
 * on two paths: repeated requests for an asset that is loaded already, and a batch of first loads
 * finished in one frame. Each path has a baseline in plain unordered maps. The asset manager,
 * asset store and module system are process-wide state, so the benchmarks that use them reset them
 * before set-up and again at the end, and a scripted provider must be registered before anything
 * is loaded.
 */
#include "AllocationCounter.h"
#include "corvane/FrameworkTypes.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/modules/res/AssetManager.h"
#include "corvane/modules/res/IResourceModule.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ScriptedAssetProvider.h"
#include "engine/assets/TextAsset.h"
#include "engine/loop/PlayerLoop.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

const std::string kLocation = "Assets/Res/Text/Hello.txt";

// Benchmarks share one process, so an asset left loaded by one would turn the next one's first
// load into a hit.
void ResetStatics() {
    Corvane::AssetManager::ResetForTests();
    Engine::AssetStore::ResetForTests();
    Corvane::ModuleSystem::ResetForTests();
}

// The resource module with kLocation loaded as a text asset.
std::shared_ptr<Corvane::IResourceModule> ModuleWithLoadedLocation() {
    ResetStatics();
    auto provider = Engine::ScriptedAssetProvider::Create();
    provider->AddText(kLocation, "hello");
    Engine::AssetStore::AddResourceLocator(provider);
    auto resource = Corvane::ModuleSystem::GetModule<Corvane::IResourceModule>();
    // The synchronous load is made for its effect alone: it leaves kLocation loaded, so that later
    // requests are hits.
    resource->LoadAsset<Engine::TextAsset>(kLocation);
    return resource;
}

// Reads Result() straight after the request with no frame run in between, so it relies on a hit
// giving back a completed task.
void BM_LoadAssetAsyncCachedHit(benchmark::State& state) {
    const auto resource = ModuleWithLoadedLocation();
    // Created after the set-up load, whose allocations are not part of a hit.
    const BenchSupport::AllocationCount allocations;
    for (auto _ : state) {
        Engine::Task<Engine::TextAsset*> task = resource->LoadAssetAsync<Engine::TextAsset>(kLocation);
        benchmark::DoNotOptimize(task.Result());
    }
    allocations.Require(state, static_cast<long>(state.iterations()), "a cached hit allocated");
    ResetStatics();
}
BENCHMARK(BM_LoadAssetAsyncCachedHit);

// Skips the module and its task and asks the manager directly, reusing one handle across
// iterations.
void BM_TryGetOrLoadObjectAsyncHit(benchmark::State& state) {
    ModuleWithLoadedLocation();
    Engine::AssetHandle<Engine::TextAsset> handle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Corvane::AssetManager::TryGetOrLoadObjectAsync(kLocation, handle));
        benchmark::DoNotOptimize(handle.Result());
    }
    ResetStatics();
}
BENCHMARK(BM_TryGetOrLoadObjectAsyncHit);

// The baseline of both hits: what a hit has to do, in plain maps of the same key: find the loaded
// asset, and count the use.
void BM_UnorderedMapLookups(benchmark::State& state) {
    std::unordered_map<std::string, std::shared_ptr<Engine::TextAsset>> loaded;
    std::unordered_map<std::string, int> uses;
    loaded.emplace(kLocation, std::make_shared<Engine::TextAsset>("Hello", "hello"));
    uses.emplace(kLocation, 0);
    for (auto _ : state) {
        const auto found = loaded.find(kLocation);
        benchmark::DoNotOptimize(found->second.get());
        // Neither lookup checks for end(), since both maps were given kLocation above.
        ++uses.find(kLocation)->second;
    }
    benchmark::DoNotOptimize(uses.begin()->second);
}
BENCHMARK(BM_UnorderedMapLookups);

// Builds distinct locations: a count of 2 gives Assets/Res/Text/0.txt and Assets/Res/Text/1.txt.
std::vector<std::string> Locations(int count) {
    std::vector<std::string> locations;
    locations.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        locations.push_back("Assets/Res/Text/" + std::to_string(i) + ".txt");
    }
    return locations;
}

// Every location requested, then one frame in which all of them complete.
void BM_LoadLocationsInOneFrame(benchmark::State& state) {
    const std::vector<std::string> locations = Locations(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Resetting and registering the texts anew makes each iteration load everything again; the
        // pause keeps that work out of the time.
        state.PauseTiming();
        ResetStatics();
        auto provider = Engine::ScriptedAssetProvider::Create();
        for (const std::string& location : locations) {
            provider->AddText(location, "text");
        }
        Engine::AssetStore::AddResourceLocator(provider);
        const auto resource = Corvane::ModuleSystem::GetModule<Corvane::IResourceModule>();
        state.ResumeTiming();

        for (const std::string& location : locations) {
            resource->LoadAssetAsyncHandle<Engine::TextAsset>(location);
        }
        Engine::PlayerLoop::RunFrame(0.125f);
        benchmark::DoNotOptimize(Corvane::AssetManager::IsLoading(locations.back()));
    }
    // One iteration is the whole batch, so with an argument of 10000 the time is per 10000 loads
    // and the item rate per single load.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ResetStatics();
}
BENCHMARK(BM_LoadLocationsInOneFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

// The baseline: making the same assets and keeping them in a map, with no store in between.
void BM_MakeAssetsIntoAMap(benchmark::State& state) {
    const std::vector<std::string> locations = Locations(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Declared inside the loop, so freeing the map and its assets is timed too.
        std::unordered_map<std::string, std::shared_ptr<Engine::TextAsset>> loaded;
        for (const std::string& location : locations) {
            loaded.emplace(location, std::make_shared<Engine::TextAsset>(location, "text"));
        }
        benchmark::DoNotOptimize(loaded.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeAssetsIntoAMap)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
