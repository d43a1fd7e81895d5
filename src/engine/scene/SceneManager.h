#pragma once

#include "engine/scene/Scene.h"

#include <memory>
#include <string>

namespace Engine {

// The loaded scenes: the active one, where new objects go, and the one that holds the objects kept
// across scene loads ("DontDestroyOnLoad"). Main thread only.
class SceneManager {
public:
    // Replaces the active scene by a new, empty one: every object of the old scene is destroyed at
    // once (OnDisable, OnDestroy), the objects kept across scene loads stay.
    static Scene* LoadScene(std::string name);
    static Scene* GetActiveScene();
    // The scene of the objects kept across scene loads.
    static Scene* GetPersistentScene();

    // Frees every object and routine without running any callback and starts again with an empty
    // scene.
    static void ResetForTests();

private:
    friend class Application;
    friend class GameObject;
    friend class Object;
    friend class Transform;

    // Moves a top-level object of a loaded scene into the persistent scene.
    static void KeepAcrossLoads(GameObject& root);
    // Destroys the objects of every scene, callbacks included (the application quits).
    static void DestroyAllObjects();

    struct Scenes;
    static Scenes& State();
    static std::unique_ptr<Scene> MakeScene(std::string name);
};

} // namespace Engine
