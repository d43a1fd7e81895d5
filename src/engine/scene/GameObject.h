#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

// A node of a scene: a name, an active flag, a layer, a transform and components. An object in a
// scene is owned by its parent's transform or, at the top, by its scene. A template (CreateTemplate)
// lives in no scene: its components get no lifecycle steps, but can be read and copied.
class GameObject final : public Object {
    ENGINE_OBJECT(GameObject)
public:
    // Owned by the active scene; active.
    static GameObject* Create(std::string name = "New Game Object");
    // Under parent, in its scene or template; at the top of the active scene when parent is null.
    static GameObject* Create(std::string name, Transform* parent);
    // A root outside every scene, owned by the caller.
    static std::unique_ptr<GameObject> CreateTemplate(std::string name = "New Game Object");
    ~GameObject() override;

    Transform* GetTransform() const noexcept { return m_Transform; }

    // Runs Awake (and OnEnable) at once when the object is active in a scene; otherwise Awake waits
    // for the first activation. Adding a Transform subclass replaces the transform in its place.
    template <class T>
    requires std::derived_from<T, Component> T* AddComponent() {
        return static_cast<T*>(Attach(std::make_shared<T>()));
    }
    // Through the type's factory; null when it yields nothing or the object is being destroyed.
    Component* AddComponent(const Type& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->IsDestroyed()) {
                return match;
            }
        }
        return nullptr;
    }
    // The first component whose type is, or derives from, type.
    Component* GetComponent(const Type& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->IsDestroyed()) {
                found.push_back(match);
            }
        }
        return found;
    }
    // This object first, then its descendants depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    bool ActiveSelf() const noexcept { return m_ActiveSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    int Layer() const noexcept { return m_Layer; }
    // 0 to 31.
    void SetLayer(int layer);

    // Null for a template.
    Scene* GetScene() const noexcept { return m_Scene; }

    // The first active object of that name in the loaded scenes, in creation order.
    static GameObject* Find(std::string_view name);

    // Raised once for every game object whose destruction takes effect (after its OnDestroy), with
    // the object already reading as destroyed.
    static Event<GameObject*>& Destroyed();
    // Called once when this object's destruction takes effect, after the Destroyed event.
    int AddDestroyedCallback(std::function<void()> callback);
    void RemoveDestroyedCallback(int id);

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneBuilder;
    friend class SceneManager;
    friend class Transform;
    friend class World;

    GameObject(std::string name, Scene* scene);

    Component* Attach(std::shared_ptr<Component> component);
    void ReplaceTransform(std::shared_ptr<Transform> transform);
    void SetSceneInTree(Scene* scene);
    void RaiseDestroyed();

    template <class T>
    void CollectInChildren(bool includeInactive, bool firstOnly, std::vector<T*>& found) const;

    std::vector<std::shared_ptr<Component>> m_Components; // the transform first
    Transform* m_Transform = nullptr;
    Scene* m_Scene;
    bool m_ActiveSelf = true;
    bool m_Destroying = false;
    int m_Layer = 0;
    int m_NextCallbackId = 1;
    std::vector<std::pair<int, std::function<void()>>> m_DestroyedCallbacks;
};

template <class T>
T* Component::GetComponent() const {
    return m_GameObject != nullptr ? m_GameObject->GetComponent<T>() : nullptr;
}

template <class T>
void GameObject::CollectInChildren(bool includeInactive, bool firstOnly, std::vector<T*>& found) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return;
    }
    for (T* match : GetComponents<T>()) {
        found.push_back(match);
        if (firstOnly) {
            return;
        }
    }
    for (int i = 0; i < m_Transform->ChildCount(); ++i) {
        m_Transform->GetChild(i)->GetGameObject()->CollectInChildren(includeInactive, firstOnly, found);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(includeInactive, true, found);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(includeInactive, false, found);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* node = m_Transform; node != nullptr; node = node->Parent()) {
        const GameObject* object = node->GetGameObject();
        if (!includeInactive && !object->ActiveInHierarchy()) {
            continue;
        }
        if (T* match = object->GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

} // namespace Engine
