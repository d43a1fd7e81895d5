#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// Where a game object sits: its parent and its children in sibling order, and its pose (position,
// rotation and scale relative to the parent's pose). The transform owns its children's game
// objects. Changing parents keeps the local values, not the world ones.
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

    virtual Vector3 localPosition() const { return m_LocalPosition; }
    virtual void SetLocalPosition(const Vector3& position) { m_LocalPosition = position; }
    Quaternion localRotation() const noexcept { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& rotation) { m_LocalRotation = rotation; }
    Vector3 localScale() const noexcept { return m_LocalScale; }
    void SetLocalScale(const Vector3& scale) { m_LocalScale = scale; }

    Vector3 position() const;
    // Keeps the parent; sets the local position that puts the object there.
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    // Keeps the parent; sets the local rotation that turns the object so.
    void SetRotation(const Quaternion& rotation);
    // The product of the scales down from the root.
    Vector3 lossyScale() const;
    // A point in this transform's space seen from the world.
    Vector3 TransformPoint(const Vector3& point) const;

    // The world direction of the local up axis.
    Vector3 up() const { return rotation() * Vector3::up(); }
    // Turns the object the shortest way so that its up axis points along direction. A direction
    // too short to have one leaves the rotation as it was.
    void SetUp(const Vector3& direction);

protected:
    // A copy has no place in any hierarchy yet; it keeps the pose.
    Transform(const Transform& other)
        : Component(other), m_LocalPosition(other.m_LocalPosition), m_LocalRotation(other.m_LocalRotation),
          m_LocalScale(other.m_LocalScale) {}
    // Takes over the local pose of another transform, as far as this kind of transform keeps it.
    virtual void TakePose(const Transform& other);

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
    Vector3 m_LocalPosition = Vector3::zero();
    Quaternion m_LocalRotation = Quaternion::identity();
    Vector3 m_LocalScale = Vector3::one();
};

} // namespace Engine
