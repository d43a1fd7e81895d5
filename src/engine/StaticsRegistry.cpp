/*
 * Puts static state back to its starting point in three stages: running work, then the added
 * layers, then the engine's own registries. Libraries hand a plain function pointer to AddLayer,
 * and ResetForTests walks that list between its two fixed stages. The list itself survives a
 * reset, so a layer added once takes part in every later one.
 */
#include "engine/StaticsRegistry.h"

#include "engine/android/NativeClassRegistry.h"
#include "engine/android/SimulatedDevice.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Resources.h"
#include "engine/async/DestroyTokens.h"
#include "engine/async/LoopPoints.h"
#include "engine/async/TaskScheduler.h"
#include "engine/audio/AudioEngine.h"
#include "engine/hotupdate/AppDomain.h"
#include "engine/hotupdate/RuntimeApi.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SystemInfo.h"
#include "engine/scene/SceneManager.h"
#include "engine/web/WebTransfers.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

// A function-local static is built on first use, so AddLayer works from another file's static
// initialiser, whatever order those run in.
std::vector<StaticsRegistry::Reset>& Layers() {
    static std::vector<StaticsRegistry::Reset> layers;
    return layers;
}

// What runs between frames: tearing the task frames down takes their waits out of the loop points.
void ResetRunningWork() {
    TaskScheduler::ResetForTests();
    LoopPoints::ResetForTests();
    DestroyTokens::ResetForTests();
}

void ResetEngine() {
    SceneManager::ResetForTests();
    PlayerLoop::ResetForTests();
    AudioEngine::ResetForTests();
    AssetStore::ResetForTests();
    Resources::ResetForTests();
    HotUpdate::AppDomain::ResetForTests();
    HotUpdate::RuntimeApi::ResetForTests();
    SystemInfo::ResetForTests();
    WebTransfers::ResetForTests();
    // The device's thread stops before its classes go.
    SimulatedDevice::ResetForTests();
    NativeClassRegistry::ResetForTests();
    PlayerPrefs::ResetForTests();
}

} // namespace

void StaticsRegistry::AddLayer(Reset reset) {
    auto& layers = Layers();
    // Equal function pointers count as one layer and the first position is kept: adding A, B, A
    // leaves A, B, which resets as B, A.
    if (std::find(layers.begin(), layers.end(), reset) == layers.end()) {
        layers.push_back(reset);
    }
}

void StaticsRegistry::ResetForTests() {
    ResetRunningWork();
    const std::vector<Reset>& layers = Layers();
    std::for_each(layers.rbegin(), layers.rend(), [](const Reset reset) { reset(); });
    ResetEngine();
}

} // namespace Engine
