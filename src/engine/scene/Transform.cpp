#include "engine/scene/Transform.h"

#include "engine/base/Exception.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {
namespace {

void RequireMovable(const GameObject& object) {
    if (object.IsDestroyed()) {
        throw InvalidOperationException("'" + object.Name() + "' is destroyed and cannot be moved.");
    }
}

} // namespace

ENGINE_DEFINE_TYPE(Transform, Type::Class<Transform>("Engine", "Transform")
                                  .Base<Component>()
                                  .Creates<Component>()
                                  .Attribute(FieldTable::For<Transform>()
                                                 .Add("m_LocalPosition", &Transform::m_LocalPosition)
                                                 .Add("m_LocalRotation", &Transform::m_LocalRotation)
                                                 .Add("m_LocalScale", &Transform::m_LocalScale)))

Transform::~Transform() = default;

// The parent decides first, so a child is never looked up among the scene's roots. Null means no
// parent and no scene, which is the root of a template, owned by the caller.
std::vector<std::unique_ptr<GameObject>>* Transform::OwnerList() const {
    if (m_Parent != nullptr) {
        return &m_Parent->m_Children;
    }
    Scene* scene = GetGameObject()->GetScene();
    return scene != nullptr ? &scene->m_Roots : nullptr;
}

// Passes ownership to the caller, who must put the object into a list or it is freed. Returns null
// for a template root. The object keeps its old scene pointer, so a caller that changes scenes
// must update it.
std::unique_ptr<GameObject> Transform::DetachFromOwner() {
    auto* list = OwnerList();
    if (list == nullptr) {
        return nullptr;
    }
    // The result is used unchecked: an object must be in the list that OwnerList names for it.
    const auto it = std::find_if(list->begin(), list->end(),
                                 [this](const auto& object) { return object.get() == GetGameObject(); });
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    m_Parent = nullptr;
    return owned;
}

// Links both directions, parent pointer and child list. The index must lie in 0..ChildCount(), and
// the scene is left for the caller to set.
void Transform::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->m_Transform->m_Parent = this;
    m_Children.insert(m_Children.begin() + index, std::move(child));
}

void Transform::SetParent(Transform* parent) {
    // Covers null for an object that is already at the top, so such a call succeeds even on a
    // template root.
    if (parent == m_Parent) {
        return;
    }
    GameObject* self = GetGameObject();
    RequireMovable(*self);
    if (self->m_Destroying) {
        throw InvalidOperationException("'" + self->Name() + "' is being destroyed and cannot be moved.");
    }
    if (parent != nullptr) {
        GameObject* target = parent->GetGameObject();
        RequireMovable(*target);
        if (target->m_Destroying) {
            throw InvalidOperationException("Cannot move '" + self->Name() + "' under '" + target->Name() +
                                            "', which is being destroyed.");
        }
        // IsChildOf counts the transform itself, so this also refuses to make an object its own
        // parent. Either case would cut the tree loose as a cycle.
        if (parent->IsChildOf(this)) {
            throw InvalidOperationException("Cannot move '" + self->Name() + "' under its own descendant '" +
                                            target->Name() + "'.");
        }
        // A null scene marks a template. Two different loaded scenes pass this test, and the tree
        // then changes scene below.
        if ((target->GetScene() == nullptr) != (self->GetScene() == nullptr)) {
            throw InvalidOperationException("Cannot move '" + self->Name() + "' between a template and a scene.");
        }
    } else if (self->GetScene() == nullptr) {
        throw InvalidOperationException("'" + self->Name() + "' belongs to a template and needs a parent.");
    }
    // Reached without an owner list only by a template root being put under another template
    // object; its unique_ptr is held by the caller and cannot be taken from here.
    if (OwnerList() == nullptr) {
        throw InvalidOperationException("'" + self->Name() + "' is the root of a template and cannot be moved.");
    }
    // Taken before the move, as the new parent can change the result. Nothing has been altered up
    // to this point, so the exceptions above leave the tree as it was.
    const bool wasActive = self->ActiveInHierarchy();
    std::unique_ptr<GameObject> owned = DetachFromOwner();
    if (parent != nullptr) {
        parent->AdoptChild(std::move(owned), parent->ChildCount());
        Scene* scene = parent->GetGameObject()->GetScene();
        if (scene != self->GetScene()) {
            self->SetSceneInTree(scene);
        }
    } else {
        // The scene is not null here, as templates were refused above. The object becomes the last
        // root of the scene it was already in.
        self->GetScene()->m_Roots.push_back(std::move(owned));
    }
    // Sync runs only once the object is in its new place, and not for templates.
    if (self->GetScene() != nullptr && wasActive != self->ActiveInHierarchy()) {
        Lifecycle::Sync(*self);
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw ArgumentOutOfRangeException("Child index " + std::to_string(index) + " is out of range for '" + Name() +
                                          "', which has " + std::to_string(ChildCount()) + " children.");
    }
    return m_Children[static_cast<std::size_t>(index)]->GetTransform();
}

// The path starts below this transform and does not include its own name. "Root/Child" first finds
// the child Root, then looks for Child in it. An empty step gives null, so "", "a/" and "a//b" all
// fail.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (true) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // The first match in sibling order is taken with no way back: if two children are named A
        // and only the second has a B, "A/B" gives null.
        const auto it = std::find_if(node->m_Children.begin(), node->m_Children.end(),
                                     [name](const auto& child) { return child->Name() == name; });
        if (name.empty() || it == node->m_Children.end()) {
            return nullptr;
        }
        node = (*it)->GetTransform();
        if (slash == std::string_view::npos) {
            return const_cast<Transform*>(node);
        }
        path.remove_prefix(slash + 1);
    }
}

Transform* Transform::Root() const {
    const Transform* node = this;
    while (node->m_Parent != nullptr) {
        node = node->m_Parent;
    }
    return const_cast<Transform*>(node);
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* node = this; node != nullptr; node = node->m_Parent) {
        if (node == parent) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto* list = OwnerList();
    if (list == nullptr) {
        return 0;
    }
    const auto it = std::find_if(list->begin(), list->end(),
                                 [this](const auto& object) { return object.get() == GetGameObject(); });
    return static_cast<int>(it - list->begin());
}

// The index is the final position, clamped into the list. In A, B, C, D, setting B to 2 removes it
// (A, C, D) and inserts it at 2, giving A, C, B, D.
void Transform::SetSiblingIndex(int index) {
    auto* list = OwnerList();
    if (list == nullptr) {
        return;
    }
    const int from = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is never below 0. After the erase,
    // the highest index equals the list's size, which inserts at the end.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto owned = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    if (const auto* list = OwnerList()) {
        SetSiblingIndex(static_cast<int>(list->size()) - 1);
    }
}

void Transform::TakePose(const Transform& other) {
    m_LocalPosition = other.localPosition();
    m_LocalRotation = other.m_LocalRotation;
    m_LocalScale = other.m_LocalScale;
}

Vector3 Transform::position() const {
    return m_Parent != nullptr ? m_Parent->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(const Vector3& position) {
    if (m_Parent == nullptr) {
        SetLocalPosition(position);
        return;
    }
    const Vector3 offset = Quaternion::Inverse(m_Parent->rotation()) * (position - m_Parent->position());
    const Vector3 scale = m_Parent->lossyScale();
    const auto divide = [](float value, float by) {
        return by != 0 ? value / by : 0.0f;
    };
    SetLocalPosition({divide(offset.x, scale.x), divide(offset.y, scale.y), divide(offset.z, scale.z)});
}

Quaternion Transform::rotation() const {
    return m_Parent != nullptr ? m_Parent->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    m_LocalRotation = m_Parent != nullptr ? Quaternion::Inverse(m_Parent->rotation()) * rotation : rotation;
}

Vector3 Transform::lossyScale() const {
    return m_Parent != nullptr ? Vector3::Scale(m_Parent->lossyScale(), m_LocalScale) : m_LocalScale;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), point);
}

void Transform::SetUp(const Vector3& direction) {
    if (direction.Normalized() == Vector3::zero()) {
        return;
    }
    SetRotation(Quaternion::FromToRotation(Vector3::up(), direction));
}

} // namespace Engine
