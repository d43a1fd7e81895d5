#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded set of top-level game objects, which it owns. A scene stays readable after it is
// unloaded (IsLoaded() false, no objects), so a pointer to it never dangles.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const noexcept { return m_Name; }
    bool IsLoaded() const noexcept { return m_Loaded; }
    int RootCount() const noexcept { return static_cast<int>(m_Roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class SceneBuilder;
    friend class SceneManager;
    friend class Transform;

    explicit Scene(std::string name);

    std::string m_Name;
    bool m_Loaded = true;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

} // namespace Engine
