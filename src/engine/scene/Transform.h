#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// Where a game object sits in the hierarchy: its parent and its children in sibling order. The
// transform owns its children's game objects.
class Transform : public Component {
    ENGINE_OBJECT(Transform)
public:
    Transform() = default;
    ~Transform() override;

    Transform* Parent() const noexcept { return m_Parent; }
    // Null moves the object to the top of its scene. Parenting under a descendant, or across the
    // boundary between a scene and a template, raises InvalidOperationException.
    void SetParent(Transform* parent);

    int ChildCount() const noexcept { return static_cast<int>(m_Children.size()); }
    // ArgumentOutOfRangeException outside 0..ChildCount()-1.
    Transform* GetChild(int index) const;
    // Follows "a/b" through direct children by name (inactive ones too); null when a step is missing.
    Transform* Find(std::string_view path) const;
    Transform* Root() const;
    // True for this transform itself and for any descendant of parent.
    bool IsChildOf(const Transform* parent) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

protected:
    // A copy has no place in any hierarchy yet.
    Transform(const Transform& other) : Component(other) {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneBuilder;
    friend class SceneManager;
    friend class World;

    // The owner of this transform's game object: the parent's child list or the scene's root list.
    std::vector<std::unique_ptr<GameObject>>* OwnerList() const;
    std::unique_ptr<GameObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<GameObject> child, int index);

    Transform* m_Parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
};

} // namespace Engine
