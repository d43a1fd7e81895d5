#pragma once

#include "engine/scene/ObjRef.h"

#include <memory>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class MonoBehaviour;

// The engine's book of live scene objects: game objects and components of the loaded scenes in
// creation order, the components waiting for Start, the deferred destructions, and the destroyed
// objects whose memory waits for the next safe point. Entries of destroyed objects stay in the
// lists (reading as destroyed) until Collect, so a walk over a list never meets freed memory.
class World {
public:
    static void Register(GameObject& object);
    static void Register(Component& component);

    static const std::vector<GameObject*>& Objects();
    static const std::vector<Component*>& Components();
    static const std::vector<MonoBehaviour*>& Behaviours();
    static std::vector<MonoBehaviour*>& PendingStarts();

    static void QueueDestroy(Object& object);
    // Destroys what was queued, in call order; what is queued meanwhile is destroyed in the same pass.
    static void RunQueuedDestroys();

    // Marks an object destroyed and keeps it (when owned) until the next Collect.
    static void Bury(Object& object, std::shared_ptr<Object> owned);
    // Drops the entries of destroyed objects and frees them; only at a safe point.
    static void Collect();

    // While a scene or a copy is being built its components wait for their creation steps.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    static bool IsBuilding();

    // While a component callback, a routine step or a completion handler runs, its object must stay
    // in memory whatever it destroys or loads: Collect outside a frame then waits as well.
    class CallbackScope {
    public:
        CallbackScope();
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;
    };
    static bool InCallback();

    // Whether the frame loop is running a frame (Collect then waits for the end of the frame).
    static bool InFrame();
    static void SetInFrame(bool inFrame);

    // Forgets everything and frees the buried objects.
    static void Reset();
};

} // namespace Engine
