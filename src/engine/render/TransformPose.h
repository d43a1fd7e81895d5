#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

// Where an object sits in space: its position, rotation and scale relative to its parent's pose.
// The hierarchy itself carries no geometry, so an object without a pose sits at its parent's
// origin, unturned and unscaled. Changing parents keeps the local values, not the world ones.
class TransformPose final : public Component {
    ENGINE_COMPONENT(TransformPose)
public:
    TransformPose() = default;
    TransformPose(const TransformPose& other) = default;

    // The object's pose, added on first use.
    static TransformPose& Of(GameObject& gameObject);

    Vector3 localPosition = Vector3::zero();
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();

    Vector3 Position() const;
    Quaternion Rotation() const;
    // The product of the scales down from the root.
    Vector3 LossyScale() const;

    // The world direction of the object's local up axis.
    Vector3 Up() const { return Rotation() * Vector3::up(); }
    // Turns the object the shortest way so that its up axis points along direction. A direction
    // too short to have one leaves the rotation as it was.
    void SetUp(const Vector3& direction);

private:
    // The parent's pose, or null at the top (or when the parent has none).
    const TransformPose* ParentPose() const;
};

} // namespace Engine
