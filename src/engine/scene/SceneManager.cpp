/*
 * Owns the active and the persistent scene and swaps, empties or resets them. The functions share
 * one Scenes record, built on first use. A load puts the new scene in place, destroys the old
 * scene's roots and then lets World free the memory, unless a frame or callback is running.
 */
#include "engine/scene/SceneManager.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/World.h"

#include <vector>

namespace Engine {
namespace {

constexpr const char* kFirstSceneName = "Untitled";
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

// Callbacks may add objects to the scene while it is torn down; go on while that makes progress.
void DestroyRoots(Scene& scene) {
    // One above the count, so the first pass can run. If destroying 3 roots leaves 1 added by a
    // callback, a second pass runs (1 < 3); if that leaves 1 again, the loop ends (1 < 1).
    int before = scene.RootCount() + 1;
    while (scene.RootCount() > 0 && scene.RootCount() < before) {
        before = scene.RootCount();
        for (GameObject* root : scene.GetRootGameObjects()) {
            Lifecycle::Destroy(*root);
        }
    }
}

} // namespace

struct SceneManager::Scenes {
    std::unique_ptr<Scene> active = MakeScene(kFirstSceneName);
    std::unique_ptr<Scene> persistent = MakeScene(kPersistentSceneName);
    // Kept so that pointers to unloaded scenes stay readable.
    std::vector<std::unique_ptr<Scene>> unloaded;
};

SceneManager::Scenes& SceneManager::State() {
    static Scenes scenes;
    return scenes;
}

std::unique_ptr<Scene> SceneManager::MakeScene(std::string name) {
    return std::unique_ptr<Scene>(new Scene(std::move(name)));
}

Scene* SceneManager::LoadScene(std::string name) {
    Scenes& scenes = State();
    // The new scene is active before teardown starts, so callbacks of the old objects that ask for
    // the active scene get the new one.
    std::unique_ptr<Scene> old = std::exchange(scenes.active, MakeScene(std::move(name)));
    DestroyRoots(*old);
    old->m_Loaded = false;
    scenes.unloaded.push_back(std::move(old));
    // Not under a callback either: the caller, perhaps an object of the old scene, is still running.
    if (!World::InFrame() && !World::InCallback()) {
        World::Collect();
    }
    // If a callback loaded another scene meanwhile, this is that later scene.
    return scenes.active.get();
}

Scene* SceneManager::GetActiveScene() {
    return State().active.get();
}

Scene* SceneManager::GetPersistentScene() {
    return State().persistent.get();
}

void SceneManager::KeepAcrossLoads(GameObject& root) {
    Scene* persistent = State().persistent.get();
    if (root.GetScene() == persistent) {
        return;
    }
    // Detach before changing the scene: the owner list is found through the object's current
    // scene.
    persistent->m_Roots.push_back(root.GetTransform()->DetachFromOwner());
    root.SetSceneInTree(persistent);
}

void SceneManager::DestroyAllObjects() {
    DestroyRoots(*State().active);
    DestroyRoots(*State().persistent);
}

void SceneManager::ResetForTests() {
    Scenes& scenes = State();
    scenes.active.reset();
    scenes.persistent.reset();
    scenes.unloaded.clear();
    // Resetting the scenes freed their objects, so World still lists raw pointers to them. They
    // are dropped here unread, before new objects can register.
    World::Reset();
    RoutineScheduler::ResetForTests();
    Object::SetInstantiateRefusedForTests(false);
    scenes.active = MakeScene(kFirstSceneName);
    scenes.persistent = MakeScene(kPersistentSceneName);
}

} // namespace Engine
