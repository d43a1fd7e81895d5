/*
 * Drives MonoBehaviour hooks from state flags: Sync compares an object's present state with
 * m_Awake and m_Live and calls the hooks that close the gap. World supplies the behaviours for the
 * per-frame passes and the pending list for RunStarts, and takes in what Destroy removes. A flag
 * is set before the hook it stands for, so a hook that re-enters Sync or Destroy finds that step
 * already taken. Raw pointers held across hooks rely on buried objects staying in memory until
 * World::Collect.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/base/Console.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

void AppendTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    Transform* transform = root.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        AppendTree(*transform->GetChild(i)->GetGameObject(), out);
    }
}

std::vector<GameObject*> TreeOf(GameObject& root) {
    std::vector<GameObject*> tree;
    AppendTree(root, tree);
    return tree;
}

// A snapshot: hooks may add or destroy components while the caller walks it.
std::vector<MonoBehaviour*> BehavioursOf(const GameObject& object) {
    return object.GetComponents<MonoBehaviour>();
}

void LogCurrentException() {
    Console::LogException(std::current_exception());
}

} // namespace

void Lifecycle::Guarded(const std::function<void()>& work) {
    const World::CallbackScope callback;
    try {
        work();
    } catch (...) {
        LogCurrentException();
    }
}

void Lifecycle::Call(MonoBehaviour& behaviour, void (MonoBehaviour::*hook)()) {
    const World::CallbackScope callback;
    try {
        (behaviour.*hook)();
    } catch (...) {
        LogCurrentException();
    }
}

// Worked out afresh from the flags, unlike m_Live, which keeps the answer the last Sync acted on.
bool Lifecycle::IsLive(const MonoBehaviour& behaviour) {
    const GameObject* object = behaviour.GetGameObject();
    return behaviour.m_Awake && !behaviour.m_Dying && !behaviour.IsDestroyed() && behaviour.Enabled() &&
           object != nullptr && !object->m_Destroying && object->GetScene() != nullptr && object->ActiveInHierarchy();
}

void Lifecycle::Sync(GameObject& root) {
    for (GameObject* object : TreeOf(root)) {
        // A hook run for an earlier object may have destroyed this one.
        if (object->IsDestroyed()) {
            continue;
        }
        for (MonoBehaviour* behaviour : BehavioursOf(*object)) {
            Sync(*behaviour);
        }
    }
}

void Lifecycle::Sync(MonoBehaviour& behaviour) {
    if (behaviour.IsDestroyed()) {
        return;
    }
    const GameObject* object = behaviour.GetGameObject();
    // Enabled is left out here and tested in IsLive: a disabled behaviour on an active object
    // still gets Awake and keeps its routines, but no OnEnable.
    const bool active = !behaviour.m_Dying && object != nullptr && !object->m_Destroying &&
                        object->GetScene() != nullptr && object->ActiveInHierarchy();
    if (!active) {
        RoutineScheduler::StopAll(behaviour);
    }
    if (active && !behaviour.m_Awake) {
        // m_Awake stays false, so a Sync after the build scope closes still runs Awake.
        if (World::IsBuilding()) {
            return;
        }
        behaviour.m_Awake = true;
        Call(behaviour, &MonoBehaviour::Awake);
    }
    // Computed after Awake, which may have disabled or destroyed the behaviour; a new one then
    // gets no OnEnable.
    const bool live = IsLive(behaviour);
    if (live != behaviour.m_Live) {
        behaviour.m_Live = live;
        Call(behaviour, live ? &MonoBehaviour::OnEnable : &MonoBehaviour::OnDisable);
    }
}

void Lifecycle::RunStarts() {
    auto& pending = World::PendingStarts();
    // Indexing, not iterators: a Start may add components, which join this pass.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        MonoBehaviour* behaviour = pending[i];
        if (behaviour == nullptr || behaviour->IsDestroyed()) {
            pending[i] = nullptr;
            continue;
        }
        // The entry stays in the list, so a behaviour that is not live yet gets its Start in a
        // later pass.
        if (behaviour->m_Started || !behaviour->m_Live) {
            continue;
        }
        pending[i] = nullptr;
        behaviour->m_Started = true;
        Call(*behaviour, &MonoBehaviour::Start);
    }
    // World::Collect reads through every pending entry, so no null may remain.
    std::erase(pending, nullptr);
}

namespace {

// Behaviours created during the pass wait for the next one.
template <class Hook>
void ForEachBehaviour(Hook hook) {
    const auto& behaviours = World::Behaviours();
    // The reference follows the list as it grows; the fixed count needs the list not to shrink
    // during the pass.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        hook(*behaviours[i]);
    }
}

} // namespace

void Lifecycle::RunFixedUpdate() {
    ForEachBehaviour([](MonoBehaviour& behaviour) {
        // Checked just before each call, so when one behaviour's hook disables or destroys a later
        // one, that one is skipped in this same pass.
        if (behaviour.m_Started && IsLive(behaviour)) {
            Call(behaviour, &MonoBehaviour::FixedUpdate);
        }
    });
}

void Lifecycle::RunUpdate() {
    ForEachBehaviour([](MonoBehaviour& behaviour) {
        if (behaviour.m_Started && IsLive(behaviour)) {
            Call(behaviour, &MonoBehaviour::Update);
        }
    });
}

void Lifecycle::RunLateUpdate() {
    ForEachBehaviour([](MonoBehaviour& behaviour) {
        if (behaviour.m_Started && IsLive(behaviour)) {
            Call(behaviour, &MonoBehaviour::LateUpdate);
        }
    });
}

void Lifecycle::SendApplicationPause(bool paused) {
    ForEachBehaviour([paused](MonoBehaviour& behaviour) {
        if (behaviour.m_Awake && IsLive(behaviour)) {
            Guarded([&behaviour, paused] { behaviour.OnApplicationPause(paused); });
        }
    });
}

void Lifecycle::SendApplicationQuit() {
    ForEachBehaviour([](MonoBehaviour& behaviour) {
        // Disabled and inactive behaviours are told as well; having been awake is enough.
        if (behaviour.m_Awake && !behaviour.IsDestroyed()) {
            Call(behaviour, &MonoBehaviour::OnApplicationQuit);
        }
    });
}

void Lifecycle::Destroy(GameObject& root) {
    if (root.IsDestroyed() || root.m_Destroying) {
        return;
    }
    std::vector<GameObject*> tree;
    // The whole tree is marked before any hook runs, so each Sync below sees an inactive object
    // and calls OnDisable on behaviours that were live.
    for (GameObject* object : TreeOf(root)) {
        // A part already on its way out belongs to the destruction that started it.
        if (!object->m_Destroying && !object->IsDestroyed()) {
            object->m_Destroying = true;
            tree.push_back(object);
        }
    }
    for (GameObject* object : tree) {
        for (MonoBehaviour* behaviour : BehavioursOf(*object)) {
            Sync(*behaviour);
        }
    }
    // A second pass, so an OnDestroy called here finds the tree's behaviours already disabled. The
    // fresh snapshot leaves out components that an OnDisable destroyed.
    for (GameObject* object : tree) {
        for (MonoBehaviour* behaviour : BehavioursOf(*object)) {
            if (!behaviour->m_Dying) {
                behaviour->m_Dying = true;
                if (behaviour->m_Awake) {
                    Call(*behaviour, &MonoBehaviour::OnDestroy);
                }
            }
        }
    }
    for (GameObject* object : tree) {
        for (const auto& component : object->m_Components) {
            World::Bury(*component, nullptr);
        }
        World::Bury(*object, nullptr);
    }
    // Owning the root means owning the tree, since children are held by their parent's transform.
    // It is buried rather than freed because hooks up the stack, and the loop below, still use
    // these objects.
    std::unique_ptr<GameObject> owned = root.GetTransform()->DetachFromOwner();
    if (owned != nullptr) {
        World::Bury(root, std::move(owned));
    }
    for (GameObject* object : tree) {
        object->RaiseDestroyed();
    }
}

void Lifecycle::Destroy(Component& component) {
    if (component.IsDestroyed()) {
        return;
    }
    GameObject* object = component.GetGameObject();
    if (object == nullptr || &component == object->GetTransform()) {
        Console::LogError("Cannot destroy the transform of '" + component.Name() +
                          "' on its own; destroy its game object instead.");
        return;
    }
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(&component)) {
        if (behaviour->m_Dying) {
            return;
        }
        // m_Dying makes Sync see the behaviour as inactive: it stops the routines and calls
        // OnDisable if the behaviour was live.
        behaviour->m_Dying = true;
        Sync(*behaviour);
        if (behaviour->m_Awake) {
            Call(*behaviour, &MonoBehaviour::OnDestroy);
        }
    }
    auto& components = object->m_Components;
    // Searched only after the hooks, which may have changed the vector and invalidated an earlier
    // iterator.
    const auto it = std::find_if(components.begin(), components.end(),
                                 [&component](const auto& owned) { return owned.get() == &component; });
    std::shared_ptr<Component> owned = std::move(*it);
    components.erase(it);
    World::Bury(component, std::move(owned));
}

} // namespace Engine
