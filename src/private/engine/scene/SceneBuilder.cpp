/*
 * Copies object trees and hands finished trees to a scene or a parent. Copy works in two steps:
 * CopyTree clones objects and components while filling remap, then the field tables redirect
 * references through that map. Place transfers ownership, sets the scene through the tree and,
 * when there is a scene, registers the tree with World, which also queues its MonoBehaviours for
 * Start.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/base/Exception.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <typeinfo>

namespace Engine {

GameObject& SceneBuilder::Place(std::unique_ptr<GameObject> root, Scene* scene, Transform* parent) {
    GameObject& placed = *root;
    if (parent != nullptr) {
        GameObject* holder = parent->GetGameObject();
        // Checked before root is moved from, so a throw leaves the parent untouched and the
        // unique_ptr frees the tree.
        if (holder->IsDestroyed() || holder->m_Destroying) {
            throw InvalidOperationException("Cannot place '" + placed.Name() + "' under '" + holder->Name() +
                                            "', which is being destroyed.");
        }
        scene = holder->GetScene();
        parent->AdoptChild(std::move(root), parent->ChildCount());
    } else {
        // Without a parent, scene must not be null.
        scene->m_Roots.push_back(std::move(root));
    }
    placed.SetSceneInTree(scene);
    if (scene != nullptr) {
        Register(placed);
    }
    return placed;
}

void SceneBuilder::Register(GameObject& root) {
    // Object, then its components, then its children: this fixes the order of World's lists, and
    // with it the order of Start and the updates.
    World::Register(root);
    for (const auto& component : root.m_Components) {
        World::Register(*component);
    }
    for (const auto& child : root.m_Transform->m_Children) {
        Register(*child);
    }
}

std::unique_ptr<GameObject> SceneBuilder::Copy(const GameObject& original, ObjectRemap& remap) {
    std::unique_ptr<GameObject> copy = CopyTree(original, remap);
    // Waits until the whole tree is copied: a field may refer to an object cloned later than its
    // holder, so remap must be complete first.
    for (const auto& [from, to] : remap) {
        auto* component = dynamic_cast<Component*>(to);
        if (component == nullptr) {
            continue;
        }
        for (const FieldTable* table : FieldTable::Of(component->GetType())) {
            if (void* target = table->Cast(*component)) {
                table->Remap(target, remap);
            }
        }
    }
    return copy;
}

std::unique_ptr<GameObject> SceneBuilder::CopyTree(const GameObject& original, ObjectRemap& remap) {
    std::unique_ptr<GameObject> copy(new GameObject(original.Name(), nullptr));
    copy->m_ActiveSelf = original.m_ActiveSelf;
    copy->m_Layer = original.m_Layer;
    remap[&original] = copy.get();
    for (const auto& component : original.m_Components) {
        if (component->IsDestroyed()) {
            continue;
        }
        const Component& source = *component;
        // The exact type matters: the new object already has a plain Transform to map to, while a
        // derived one has to be cloned and attached.
        if (component.get() == original.m_Transform && typeid(source) == typeid(Transform)) {
            remap[component.get()] = copy->m_Transform;
            continue;
        }
        std::shared_ptr<Component> made = component->Clone();
        if (made == nullptr) {
            throw NotSupportedException("Component '" + component->GetType().FullName() + "' gave no copy.");
        }
        const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
        if (auto* madeBehaviour = dynamic_cast<Behaviour*>(made.get());
            behaviour != nullptr && madeBehaviour != nullptr) {
            madeBehaviour->SetEnabled(behaviour->Enabled());
        }
        remap[component.get()] = copy->Attach(std::move(made));
    }
    // After the components: a replaced transform starts from the pose of the one it replaced.
    copy->m_Transform->TakePose(*original.m_Transform);
    for (const auto& child : original.m_Transform->m_Children) {
        copy->m_Transform->AdoptChild(CopyTree(*child, remap), copy->m_Transform->ChildCount());
    }
    return copy;
}

} // namespace Engine
