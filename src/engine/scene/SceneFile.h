#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class Object;
class Scene;

// Scenes and templates written as JSON:
//   { "name": "Launcher", "objects": [ { "name": "Root", "active": true, "layer": 0,
//       "components": [ { "type": "Corvane.RootModule", "fields": { "m_FrameRate": 60 } } ],
//       "children": [ ... ] } ] }
// A template file (.prefab.json) holds one object of that grammar. Components are made by full type
// name from the ComponentRegistry, and their fields set through their types' field tables; object
// references name objects of the same file by path ("Root/Child"). Every object and component is
// built and every field set before any creation step runs. A malformed file changes nothing and
// raises an Exception that names the file and the problem.
class SceneFile {
public:
    // Turns the path of an asset reference into the asset (null when there is none). The asset
    // store installs one; without it a file that names an asset fails to load.
    using AssetResolver = std::function<Object*(const std::string& path)>;
    static void SetAssetResolver(AssetResolver resolver);

    // Replaces the active scene by the file's (SceneManager::LoadScene), then runs Awake and OnEnable
    // in scene order. IOException when the file cannot be read.
    static Scene* Load(const std::filesystem::path& path);
    static Scene* LoadText(std::string_view text, const std::string& fileName);

    // A template: a tree outside every scene, owned by the caller.
    static std::unique_ptr<GameObject> LoadTemplate(const std::filesystem::path& path);
    static std::unique_ptr<GameObject> LoadTemplateText(std::string_view text, const std::string& fileName);
};

} // namespace Engine
