#include "corvane/modules/settings/UpdateSetting.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentFolderProvider.h"
#include "engine/assets/DataAssetFile.h"
#include "engine/base/Console.h"
#include "engine/hotupdate/AppDomain.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "launcher/LauncherTypes.h"
#include "support/StaticsReset.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// From loading the launcher scene to the sample logic's GameApp running, over the content the build
// packs: the frames it takes at 60 frames a second and the wall time. Beside it, the two costs the
// road cannot avoid: loading the same library straight from its bytes, and reading its twelve
// files from disk. Every load leaves its library resident, as the runtime keeps them for the run,
// so the iterations are few and fixed.

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kIterations = 40;
const std::filesystem::path kContent = CORVANE_CONTENT_FOLDER;

std::vector<std::filesystem::path> RoadFiles() {
    const Corvane::UpdateSetting defaults;
    std::vector<std::filesystem::path> files;
    for (const auto& name : defaults.AOTMetaAssemblies) {
        files.push_back(kContent / "Assets/Res/DLL" / (name + defaults.AssemblyTextAssetExtension));
    }
    files.push_back(kContent / "Assets/Res/DLL/HotFix.dll.bytes");
    return files;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(std::filesystem::file_size(path), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

bool GameAppRunning() {
    const Engine::GameObject* entry = Engine::GameObject::Find("GameEntry");
    for (const auto* component : entry->GetComponents<Engine::Component>()) {
        if (component->GetType().FullName() == "GameApp") {
            return true;
        }
    }
    return false;
}

void BM_LauncherSceneToGameApp(benchmark::State& state) {
    Launcher::RegisterSceneTypes();
    const auto previousSink = Engine::Console::SetSink(nullptr);
    std::map<std::string, std::shared_ptr<Engine::ScriptableObject>> assets;
    Engine::SceneFile::SetAssetResolver([&assets](const std::string& path) {
        auto& asset = assets[path];
        if (!asset) {
            asset = Engine::DataAssetFile::Load(kContent / path);
        }
        return asset.get();
    });
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Testing::ResetAllStatics();
        assets.clear();
        state.ResumeTiming();
        Engine::AssetStore::AddResourceLocator(Engine::ContentFolderProvider::Create(kContent));
        Engine::SceneFile::Load(kContent / "Scenes/Launcher.scene.json");
        while (!GameAppRunning()) {
            Engine::PlayerLoop::RunFrame(kFrame);
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    Testing::ResetAllStatics();
    Engine::SceneFile::SetAssetResolver(nullptr);
    Engine::Console::SetSink(previousSink);
}
BENCHMARK(BM_LauncherSceneToGameApp)->Iterations(kIterations)->Unit(benchmark::kMillisecond);

// The baseline: the sample library loaded from bytes already in memory, nothing else.
void BM_LoadLibraryFromBytes(benchmark::State& state) {
    const std::string bytes = ReadFile(kContent / "Assets/Res/DLL/HotFix.dll.bytes");
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::HotUpdate::AppDomain::Load(view, "HotFix.dll"));
    }
    Engine::HotUpdate::AppDomain::ResetForTests();
}
BENCHMARK(BM_LoadLibraryFromBytes)->Iterations(kIterations)->Unit(benchmark::kMillisecond);

// The baseline: the twelve files the road loads, read from disk one after the other.
void BM_ReadRoadFiles(benchmark::State& state) {
    const std::vector<std::filesystem::path> files = RoadFiles();
    for (auto _ : state) {
        for (const auto& file : files) {
            benchmark::DoNotOptimize(ReadFile(file));
        }
    }
}
BENCHMARK(BM_ReadRoadFiles)->Iterations(kIterations)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
