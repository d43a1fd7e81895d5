/*
 * Gives each object its id and life record, and routes destruction, copying and searches to the
 * scene machinery. The life record is shared, so it outlasts the object for whoever still holds
 * it: alive turns false when destruction takes effect, freed turns true in the destructor. Destroy
 * only queues, DestroyImmediate acts at once according to the kind of object, and Instantiate
 * copies, places and then syncs the copy.
 */
#include "engine/scene/Object.h"

#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <atomic>

namespace Engine {
namespace {

bool& InstantiateRefused() {
    static bool refused = false;
    return refused;
}

int NextInstanceID() {
    static std::atomic<int> next{1};
    // Relaxed order is enough: ids need only differ, and no other data is published through the
    // counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool IsOnActiveLoadedObject(const Component& component) {
    const GameObject* object = component.GetGameObject();
    // A template's component has a null scene, so the test ends before the scene is read.
    return !component.IsDestroyed() && object != nullptr && object->GetScene() != nullptr &&
           object->GetScene()->IsLoaded() && object->ActiveInHierarchy();
}

} // namespace

ENGINE_DEFINE_TYPE(Object, Type::Class<Object>("Engine", "Object"))

Object::Object(std::string name)
    : m_InstanceID(NextInstanceID()), m_Name(std::move(name)), m_Life(std::make_shared<ObjectLife>()) {}

// Delegating draws a fresh id and life record; a shared record would make original and copy read
// as destroyed together.
Object::Object(const Object& other) : Object(other.m_Name) {}

Object::~Object() {
    // Covers an object freed without an earlier destruction step, so handles to it read as null
    // too.
    MarkDestroyed();
    m_Life->freed = true;
}

void Object::Destroy(Object* obj) {
    if (obj != nullptr && !obj->IsDestroyed()) {
        World::QueueDestroy(*obj);
    }
}

void Object::DestroyImmediate(Object* obj) {
    if (obj == nullptr || obj->IsDestroyed()) {
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(obj)) {
        Lifecycle::Destroy(*object);
    } else if (auto* component = dynamic_cast<Component*>(obj)) {
        Lifecycle::Destroy(*component);
    } else {
        World::Bury(*obj, nullptr);
    }
}

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* object = dynamic_cast<GameObject*>(obj);
    if (auto* component = dynamic_cast<Component*>(obj)) {
        object = component->GetGameObject();
    }
    // A null obj also ends here, since both casts yield null.
    if (object == nullptr || object->IsDestroyed() || object->GetScene() == nullptr) {
        return;
    }
    if (object->GetTransform()->Parent() != nullptr) {
        Console::LogWarning("DontDestroyOnLoad: '" + object->Name() +
                            "' is not a top-level object and stays in its scene.");
        return;
    }
    SceneManager::KeepAcrossLoads(*object);
}

GameObject* Object::Instantiate(GameObject* original, Transform* parent) {
    if (original == nullptr || original->IsDestroyed()) {
        throw ArgumentNullException("The object to instantiate is null or destroyed.");
    }
    if (InstantiateRefused()) {
        return nullptr;
    }
    ObjectRemap remap;
    std::unique_ptr<GameObject> copy = SceneBuilder::Copy(*original, remap);
    GameObject& placed = SceneBuilder::Place(std::move(copy), SceneManager::GetActiveScene(), parent);
    // Sync follows placing because whether the copy is active depends on the ancestors it has just
    // been given.
    if (placed.GetScene() != nullptr) {
        Lifecycle::Sync(placed);
    }
    return &placed;
}

void Object::SetInstantiateRefusedForTests(bool refused) {
    InstantiateRefused() = refused;
}

Object* Object::FindFirstLoadedComponent(Predicate matches) {
    for (Component* component : World::Components()) {
        if (IsOnActiveLoadedObject(*component) && matches(component)) {
            return component;
        }
    }
    return nullptr;
}

std::vector<Object*> Object::FindLoadedComponents(Predicate matches) {
    std::vector<Object*> found;
    for (Component* component : World::Components()) {
        if (IsOnActiveLoadedObject(*component) && matches(component)) {
            found.push_back(component);
        }
    }
    return found;
}

} // namespace Engine
