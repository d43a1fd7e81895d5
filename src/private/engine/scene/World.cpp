/*
 * Keeps one process-wide state of raw-pointer lists, queued destructions, buried owners and scope
 * counters. Register fills the lists, Bury marks an object destroyed and may take over its
 * ownership, and Collect later drops the marked entries and frees the memory. The lists own
 * nothing, so an object must stay allocated until its entries are gone.
 */
#include "engine/scene/World.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/MonoBehaviour.h"

#include <algorithm>

namespace Engine {
namespace {

struct WorldState {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    std::vector<MonoBehaviour*> behaviours;
    std::vector<MonoBehaviour*> pendingStarts;
    std::vector<ObjRef<Object>> destroyQueue;
    std::vector<std::shared_ptr<Object>> buried;
    // Counters rather than flags because scopes can nest: with two open, closing the inner one
    // leaves 1 and the state still holds.
    int building = 0;
    int callbacks = 0;
    bool inFrame = false;
};

WorldState& State() {
    static WorldState state;
    return state;
}

template <class T>
void DropDestroyed(std::vector<T*>& list) {
    std::erase_if(list, [](const T* object) { return object->IsDestroyed(); });
}

} // namespace

void World::Register(GameObject& object) {
    State().objects.push_back(&object);
}

void World::Register(Component& component) {
    WorldState& state = State();
    state.components.push_back(&component);
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(&component)) {
        state.behaviours.push_back(behaviour);
        state.pendingStarts.push_back(behaviour);
    }
}

const std::vector<GameObject*>& World::Objects() {
    return State().objects;
}

const std::vector<Component*>& World::Components() {
    return State().components;
}

const std::vector<MonoBehaviour*>& World::Behaviours() {
    return State().behaviours;
}

std::vector<MonoBehaviour*>& World::PendingStarts() {
    return State().pendingStarts;
}

void World::QueueDestroy(Object& object) {
    State().destroyQueue.emplace_back(&object);
}

void World::RunQueuedDestroys() {
    auto& queue = State().destroyQueue;
    while (!queue.empty()) {
        // Moved out because a destruction may queue more, which would invalidate this iteration.
        // With A and B queued and A's destruction queueing C, the batches are A, B and then C.
        const auto batch = std::move(queue);
        queue.clear();
        for (const auto& entry : batch) {
            Object::DestroyImmediate(entry.Get());
        }
    }
}

void World::Bury(Object& object, std::shared_ptr<Object> owned) {
    object.MarkDestroyed();
    if (owned != nullptr) {
        State().buried.push_back(std::move(owned));
    }
}

void World::Collect() {
    WorldState& state = State();
    // The lists go first: IsDestroyed reads each object, so its memory must still be there.
    DropDestroyed(state.objects);
    DropDestroyed(state.components);
    DropDestroyed(state.behaviours);
    DropDestroyed(state.pendingStarts);
    // Freeing runs destructors, which must not find the list half cleared.
    const auto buried = std::move(state.buried);
    state.buried.clear();
}

World::BuildScope::BuildScope() {
    ++State().building;
}

World::BuildScope::~BuildScope() {
    --State().building;
}

bool World::IsBuilding() {
    return State().building > 0;
}

World::CallbackScope::CallbackScope() {
    ++State().callbacks;
}

World::CallbackScope::~CallbackScope() {
    --State().callbacks;
}

bool World::InCallback() {
    return State().callbacks > 0;
}

bool World::InFrame() {
    return State().inFrame;
}

void World::SetInFrame(bool inFrame) {
    State().inFrame = inFrame;
}

void World::Reset() {
    WorldState& state = State();
    // Held until the closing brace, so destructors run against the fresh state. No build or
    // callback scope may be open here, as its end would take a zeroed counter below 0.
    const auto buried = std::move(state.buried);
    state = WorldState{};
}

} // namespace Engine
