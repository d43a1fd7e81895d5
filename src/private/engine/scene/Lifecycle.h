#pragma once

#include <functional>

namespace Engine {

class Component;
class GameObject;
class MonoBehaviour;

// Runs the lifecycle hooks of MonoBehaviours. Every hook call is guarded: an exception escaping
// it is written to the console as an error, and the caller goes on with the next one.
class Lifecycle {
public:
    // Brings every behaviour of the tree in line with its state: Awake on first activation in a
    // scene, then OnEnable or OnDisable when its liveness changed; routines stop when it is no
    // longer active. Pre-order, components in order.
    static void Sync(GameObject& root);
    static void Sync(MonoBehaviour& behaviour);

    // Start for every awake, live behaviour that has not started, in creation order; behaviours
    // created by a Start are started in the same pass.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();

    // Destruction in effect now: OnDisable and OnDestroy through the tree, then every object reads
    // as destroyed and the tree leaves its owner.
    static void Destroy(GameObject& root);
    static void Destroy(Component& component);

    // Calls work, writing any exception that escapes it to the console.
    static void Guarded(const std::function<void()>& work);

private:
    static void Call(MonoBehaviour& behaviour, void (MonoBehaviour::*hook)());
    static bool IsLive(const MonoBehaviour& behaviour);
};

} // namespace Engine
