/*
 * Computes world position, rotation and scale by recursing through the parents' poses, ending
 * where ParentPose answers null. Nothing is cached, so a changed local value shows in the next
 * call.
 */
#include "engine/render/TransformPose.h"

#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_TYPE(TransformPose,
                   Type::Class<TransformPose>("Engine", "TransformPose").Base<Component>().Creates<Component>())

TransformPose& TransformPose::Of(GameObject& gameObject) {
    if (auto* pose = gameObject.GetComponent<TransformPose>()) {
        return *pose;
    }
    return *gameObject.AddComponent<TransformPose>();
}

const TransformPose* TransformPose::ParentPose() const {
    const Transform* parent = GetTransform()->Parent();
    return parent != nullptr ? parent->GetComponent<TransformPose>() : nullptr;
}

Vector3 TransformPose::Position() const {
    const TransformPose* parent = ParentPose();
    if (parent == nullptr) {
        return localPosition;
    }
    // The offset is scaled, then turned, then moved: under an unturned parent at (10, 0, 0) with
    // scale 2, a local (1, 0, 0) lands at (12, 0, 0).
    return parent->Position() + parent->Rotation() * Vector3::Scale(parent->LossyScale(), localPosition);
}

Quaternion TransformPose::Rotation() const {
    const TransformPose* parent = ParentPose();
    return parent != nullptr ? parent->Rotation() * localRotation : localRotation;
}

Vector3 TransformPose::LossyScale() const {
    const TransformPose* parent = ParentPose();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

void TransformPose::SetUp(const Vector3& direction) {
    if (direction.Normalized() == Vector3::zero()) {
        return;
    }
    const Quaternion world = Quaternion::FromToRotation(Vector3::up(), direction);
    const TransformPose* parent = ParentPose();
    // Undoes the parent's turn, because Rotation multiplies it back in: parent * (inverse(parent)
    // * world) gives world.
    localRotation = parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * world : world;
}

} // namespace Engine
