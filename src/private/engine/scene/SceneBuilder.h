#pragma once

#include "engine/scene/FieldTable.h"

#include <memory>

namespace Engine {

class GameObject;
class Scene;
class Transform;

// Puts detached trees (built from a file, or copied) into place. Main thread only.
class SceneBuilder {
public:
    // Places the tree under parent, or at the top of scene, and enters it in the scene's books; no
    // lifecycle step runs yet (Lifecycle::Sync does that). With a template parent the tree joins
    // the template and no scene. InvalidOperationException when parent is being destroyed.
    static GameObject& Place(std::unique_ptr<GameObject> root, Scene* scene, Transform* parent);

    // A detached copy of the tree through Component::Clone, object and component references inside
    // the tree pointing at the copies. remap receives every original with its copy.
    static std::unique_ptr<GameObject> Copy(const GameObject& original, ObjectRemap& remap);

private:
    static std::unique_ptr<GameObject> CopyTree(const GameObject& original, ObjectRemap& remap);
    static void Register(GameObject& root);
};

} // namespace Engine
