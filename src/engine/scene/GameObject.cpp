/*
 * Builds game objects, attaches components to them and keeps their place in the scene tree
 * consistent. A scene owns its root objects, a parent's transform owns the children, and an object
 * owns its components, with the transform in the first slot. Objects that belong to a scene are
 * registered with World and synced through Lifecycle; templates have no scene and skip both.
 * Changes to a component list go through Attach, which hands a transform of another type to
 * ReplaceTransform.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <typeinfo>

namespace Engine {

ENGINE_DEFINE_TYPE(GameObject, Type::Class<GameObject>("Engine", "GameObject").Base<Object>())

GameObject::GameObject(std::string name, Scene* scene) : Object(std::move(name)), m_Scene(scene) {
    // The transform is added before anything else can be, which sets up the rule that slot 0 holds
    // it and m_Transform points to it. The destructor and ReplaceTransform rely on that.
    auto transform = std::make_shared<Transform>();
    transform->m_GameObject = this;
    m_Transform = transform.get();
    m_Components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // The transform goes last: it owns the children, which may still look at their parent.
    while (m_Components.size() > 1) {
        // Removing from the back releases components in the reverse order of their attachment.
        m_Components.pop_back();
    }
}

GameObject* GameObject::Create(std::string name) {
    Scene* scene = SceneManager::GetActiveScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject* object = owned.get();
    // Ownership passes to the scene before registration, so World is given an object that already
    // has its place in the tree.
    scene->m_Roots.push_back(std::move(owned));
    World::Register(*object);
    World::Register(*object->m_Transform);
    return object;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (parent == nullptr) {
        return Create(std::move(name));
    }
    GameObject* holder = parent->GetGameObject();
    if (holder->IsDestroyed() || holder->m_Destroying) {
        throw InvalidOperationException("Cannot create '" + name + "' under '" + holder->Name() +
                                        "', which is being destroyed.");
    }
    // The child takes its scene from the parent. Under a template that scene is null, so the child
    // becomes part of the template and is not registered.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), holder->m_Scene));
    GameObject* object = owned.get();
    parent->AdoptChild(std::move(owned), parent->ChildCount());
    if (object->m_Scene != nullptr) {
        World::Register(*object);
        World::Register(*object->m_Transform);
    }
    return object;
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr));
}

Component* GameObject::AddComponent(const Type& type) {
    return Attach(type.CreateAs<Component>());
}

// Answers null for a missing component or an object that is destroyed or being destroyed. For a
// transform the answer is the object's current one, which need not be the instance passed in.
Component* GameObject::Attach(std::shared_ptr<Component> component) {
    if (component == nullptr || IsDestroyed() || m_Destroying) {
        return nullptr;
    }
    if (auto transform = std::dynamic_pointer_cast<Transform>(component)) {
        const Transform& added = *transform;
        const Transform& current = *m_Transform;
        // The references make typeid compare the dynamic types. A second transform of the same
        // type is dropped and the present one stays, with its pose and children.
        if (typeid(added) != typeid(current)) {
            ReplaceTransform(transform);
        }
        return m_Transform;
    }
    component->m_GameObject = this;
    Component* added = component.get();
    m_Components.push_back(std::move(component));
    if (m_Scene != nullptr) {
        World::Register(*added);
        if (auto* behaviour = dynamic_cast<MonoBehaviour*>(added)) {
            Lifecycle::Sync(*behaviour);
        }
    }
    return added;
}

// The parent's child list needs no change, because it holds game objects rather than transforms.
// The children do point at their parent's transform, so they are redirected one by one.
void GameObject::ReplaceTransform(std::shared_ptr<Transform> transform) {
    Transform* old = m_Transform;
    transform->m_GameObject = this;
    transform->m_Parent = old->m_Parent;
    transform->m_Children = std::move(old->m_Children);
    for (const auto& child : transform->m_Children) {
        child->m_Transform->m_Parent = transform.get();
    }
    transform->TakePose(*old);
    old->m_Parent = nullptr;
    // The raw pointer has to be taken before the next statement moves the shared pointer away. The
    // exchange keeps the old transform alive until it is handed to World.
    m_Transform = transform.get();
    std::shared_ptr<Component> previous = std::exchange(m_Components.front(), std::move(transform));
    if (m_Scene != nullptr) {
        World::Register(*m_Transform);
    }
    // Taken beforehand because the order in which arguments are evaluated is not fixed, and
    // previous may already be empty when it is dereferenced.
    Component& buried = *previous;
    World::Bury(buried, std::move(previous));
}

Component* GameObject::GetComponent(const Type& type) const {
    for (const auto& component : m_Components) {
        if (!component->IsDestroyed() && component->GetType().IsSubclassOf(type)) {
            return component.get();
        }
    }
    return nullptr;
}

// One inactive ancestor is enough: an object whose own flag is set still answers false under a
// parent that is switched off.
bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object != nullptr;) {
        if (!object->m_ActiveSelf) {
            return false;
        }
        const Transform* parent = object->m_Transform->Parent();
        object = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active || IsDestroyed() || m_Destroying) {
        return;
    }
    m_ActiveSelf = active;
    if (m_Scene != nullptr) {
        Lifecycle::Sync(*this);
    }
}

void GameObject::SetLayer(int layer) {
    // Both ends are allowed; -1 and 32 throw and leave the layer as it was.
    if (layer < 0 || layer > 31) {
        throw ArgumentOutOfRangeException("A layer must be in the range 0 to 31, not " + std::to_string(layer) + ".");
    }
    m_Layer = layer;
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* object : World::Objects()) {
        // The cheap tests come first, and the walk up the parents is left for objects whose name
        // matches. With several matches, the first in World's order wins.
        if (!object->IsDestroyed() && object->m_Scene != nullptr && object->Name() == name &&
            object->ActiveInHierarchy()) {
            return object;
        }
    }
    return nullptr;
}

Event<GameObject*>& GameObject::Destroyed() {
    static Event<GameObject*> destroyed;
    return destroyed;
}

// Ids are counted per object, so one is meaningful only to the object that gave it. Removing an
// unknown id does nothing.
int GameObject::AddDestroyedCallback(std::function<void()> callback) {
    const int id = m_NextCallbackId++;
    m_DestroyedCallbacks.emplace_back(id, std::move(callback));
    return id;
}

void GameObject::RemoveDestroyedCallback(int id) {
    std::erase_if(m_DestroyedCallbacks, [id](const auto& entry) { return entry.first == id; });
}

void GameObject::SetSceneInTree(Scene* scene) {
    m_Scene = scene;
    for (const auto& child : m_Transform->m_Children) {
        child->SetSceneInTree(scene);
    }
}

// The shared event runs before the object's own callbacks, so a callback added by one of its
// handlers is still included.
void GameObject::RaiseDestroyed() {
    Lifecycle::Guarded([this] { Destroyed().Invoke(this); });
    // The loop runs over a local list, so callbacks may add or remove entries without disturbing
    // it. Removing an entry at this point no longer stops it from running.
    const auto callbacks = std::move(m_DestroyedCallbacks);
    m_DestroyedCallbacks.clear();
    for (const auto& [id, callback] : callbacks) {
        Lifecycle::Guarded(callback);
    }
}

} // namespace Engine
