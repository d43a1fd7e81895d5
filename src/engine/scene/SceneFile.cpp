/*
 * Turns scene and template JSON into game objects in two passes. FileBuilder first builds the
 * objects with their components, detached from every scene, and queues the component fields; it
 * sets the fields once all objects exist, so a field can refer to an object that comes later in
 * the file. A scene's finished roots are then placed in a newly loaded scene and synced, which
 * means a faulty file fails before any scene is loaded. The queue points into the parsed JSON, so
 * the document must stay in place until the fields are set.
 */
#include "engine/scene/SceneFile.h"

#include "engine/base/Exception.h"
#include "engine/io/File.h"
#include "engine/io/JsonReader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace Engine {
namespace {

SceneFile::AssetResolver& Resolver() {
    // Empty until a resolver is set; being local to the function, it is constructed on first use,
    // whatever the order of static initialization.
    static SceneFile::AssetResolver resolver;
    return resolver;
}

// A component waiting for its fields until every object of the file exists.
struct PendingFields {
    Component* component;
    // Points into the parsed document and owns nothing.
    const Json* fields;
    // The position shown in errors, such as "Lamp: components[0] (Light)".
    std::string where;
};

// Builds the objects of one file, detached, and then sets the fields.
class FileBuilder final : public FieldReader {
public:
    explicit FileBuilder(const std::string& fileName) : FieldReader(fileName) {}

    // The caller owns the root while m_Roots keeps a plain pointer for FindObject, so the root
    // must live until SetFields is done.
    std::unique_ptr<GameObject> BuildRoot(const Json& json, const std::string& where) {
        std::unique_ptr<GameObject> root = GameObject::CreateTemplate(NameOf(json, where));
        Fill(*root, json, root->Name());
        m_Roots.push_back(root.get());
        return root;
    }

    void SetFields() const {
        for (const PendingFields& pending : m_Pending) {
            SetFields(pending);
        }
    }

    // Resolves a path within this file only. "Lamp/Bulb" has its slash at 4, so "Lamp" picks the
    // root and "Bulb" goes to Transform::Find; without a slash the whole path is the root's name.
    GameObject* FindObject(std::string_view path) const override {
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (GameObject* root : m_Roots) {
            if (root->Name() != rootName) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return root;
            }
            Transform* found = root->GetTransform()->Find(path.substr(slash + 1));
            // The first root of that name settles the search: a later root with the same name is
            // not tried, even when the child is missing here.
            return found != nullptr ? found->GetGameObject() : nullptr;
        }
        return nullptr;
    }

    Object* FindAsset(std::string_view path) const override {
        if (!Resolver()) {
            Fail("no asset resolver is installed to find '" + std::string(path) + "'");
        }
        return Resolver()(std::string(path));
    }

    [[noreturn]] void FailAt(const std::string& where, const std::string& problem) const { At(where).Fail(problem); }

    // Rejects keys outside the list, so a misspelt one is reported rather than ignored. A listed
    // key may still be absent; callers check those they require.
    void RequireKeys(const Json& json, const std::string& where, std::initializer_list<std::string_view> keys) const {
        if (!json.is_object()) {
            FailAt(where, "expected an object");
        }
        for (const auto& [key, value] : json.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                FailAt(where, "unknown key '" + key + "'");
            }
        }
    }

    const Json& ArrayAt(const Json& json, const char* key, const std::string& where) const {
        // Static, so that a reference to it can be returned when the key is absent.
        static const Json empty = Json::array();
        const auto it = json.find(key);
        if (it == json.end()) {
            return empty;
        }
        if (!it->is_array()) {
            FailAt(where, std::string("'") + key + "' must be an array");
        }
        return *it;
    }

private:
    std::string NameOf(const Json& json, const std::string& where) const {
        // Checks the keys of the whole object, not just the name, so Fill can rely on json being
        // an object with known keys.
        RequireKeys(json, where, {"name", "active", "layer", "components", "children"});
        const auto name = json.find("name");
        if (name == json.end() || !name->is_string()) {
            FailAt(where, "every object needs a 'name' string");
        }
        return name->get<std::string>();
    }

    // A layer by number or by name.
    int LayerOf(const Json& layer, const std::string& where) const {
        if (!layer.is_string()) {
            // A number is passed on unchecked; Fill tests its range.
            return FieldTable::ReadInt(layer, At(where + ": 'layer'"));
        }
        const int value = LayerMask::NameToLayer(layer.get_ref<const std::string&>());
        if (value < 0) {
            FailAt(where, "no layer is named '" + layer.get<std::string>() + "'");
        }
        return value;
    }

    // Recurses once per level of objects. The reader bounds that: a child sits two levels of JSON
    // below its parent, so the objects of a file nest at most 128 levels.
    void Fill(GameObject& object, const Json& json, const std::string& where) {
        // An absent key leaves the object's default: active, and layer 0 below.
        if (const auto active = json.find("active"); active != json.end()) {
            if (!active->is_boolean()) {
                FailAt(where, "'active' must be a boolean");
            }
            object.SetActive(active->get<bool>());
        }
        if (const auto layer = json.find("layer"); layer != json.end()) {
            const int value = LayerOf(*layer, where);
            if (value < 0 || value > 31) {
                FailAt(where, "'layer' must be in the range 0 to 31");
            }
            object.SetLayer(value);
        }
        // Components come before children: a Transform subclass among them replaces the transform,
        // and the children are then attached to the replacement.
        const Json& components = ArrayAt(json, "components", where);
        for (std::size_t i = 0; i < components.size(); ++i) {
            AddComponent(object, components[i], where + ": components[" + std::to_string(i) + "]");
        }
        const Json& children = ArrayAt(json, "children", where);
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Errors use the index until the child's name is known, then the name path: "Lamp:
            // children[0]" becomes "Lamp/Bulb".
            const std::string childWhere = where + ": children[" + std::to_string(i) + "]";
            GameObject* child = GameObject::Create(NameOf(children[i], childWhere), object.GetTransform());
            Fill(*child, children[i], where + "/" + child->Name());
        }
    }

    void AddComponent(GameObject& object, const Json& json, const std::string& where) {
        RequireKeys(json, where, {"type", "fields"});
        const auto typeName = json.find("type");
        if (typeName == json.end() || !typeName->is_string()) {
            FailAt(where, "every component needs a 'type' string");
        }
        const std::string& name = typeName->get_ref<const std::string&>();
        const Type* type = ComponentRegistry::Find(name);
        if (type == nullptr) {
            FailAt(where, "unknown component type '" + name + "'");
        }
        Component* component = object.AddComponent(*type);
        if (component == nullptr) {
            FailAt(where, "component type '" + name + "' could not be created");
        }
        if (const auto fields = json.find("fields"); fields != json.end()) {
            // Takes the address of the JSON value instead of copying it.
            m_Pending.push_back({component, &*fields, where + " (" + name + ")"});
        }
    }

    void SetFields(const PendingFields& pending) const {
        const FieldReader::Nested reader = At(pending.where);
        if (!pending.fields->is_object()) {
            reader.Fail("'fields' must be an object");
        }
        const auto tables = FieldTable::Of(pending.component->GetType());
        for (const auto& item : pending.fields->items()) {
            const std::string& name = item.key();
            const Json& value = item.value();
            // A type can have several tables. The search stops at the first one that reads the
            // field, so the order of the tables decides if two share a field name.
            const bool known = std::any_of(tables.begin(), tables.end(), [&](const FieldTable* table) {
                return table->ReadField(table->Cast(*pending.component), name, value, reader);
            });
            if (!known) {
                reader.Fail("unknown field '" + name + "'");
            }
        }
    }

    std::vector<GameObject*> m_Roots;
    std::vector<PendingFields> m_Pending;
};

} // namespace

void SceneFile::SetAssetResolver(AssetResolver resolver) {
    // Replaces the earlier resolver; with an empty one, FindAsset fails again.
    Resolver() = std::move(resolver);
}

Scene* SceneFile::Load(const std::filesystem::path& path) {
    return LoadText(File::ReadAllText(path.generic_string()), path.generic_string());
}

Scene* SceneFile::LoadText(std::string_view text, const std::string& fileName) {
    const Json json = JsonReader::Parse(text, fileName);
    FileBuilder builder(fileName);
    builder.RequireKeys(json, "", {"name", "objects"});
    const auto name = json.find("name");
    if (name == json.end() || !name->is_string()) {
        builder.Fail("a scene needs a 'name' string");
    }
    const Json& objects = builder.ArrayAt(json, "objects", "");
    // Owns the detached trees until they are placed, so an exception before that frees them.
    std::vector<std::unique_ptr<GameObject>> roots;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        roots.push_back(builder.BuildRoot(objects[i], "objects[" + std::to_string(i) + "]"));
    }
    builder.SetFields();

    Scene* scene = SceneManager::LoadScene(name->get<std::string>());
    std::vector<GameObject*> placed;
    for (auto& root : roots) {
        placed.push_back(&SceneBuilder::Place(std::move(root), scene, nullptr));
    }
    // A separate loop, so that all roots of the file are in the scene before the creation steps of
    // the first one run and look for the others.
    for (GameObject* root : placed) {
        Lifecycle::Sync(*root);
    }
    return scene;
}

std::unique_ptr<GameObject> SceneFile::LoadTemplate(const std::filesystem::path& path) {
    return LoadTemplateText(File::ReadAllText(path.generic_string()), path.generic_string());
}

std::unique_ptr<GameObject> SceneFile::LoadTemplateText(std::string_view text, const std::string& fileName) {
    const Json json = JsonReader::Parse(text, fileName);
    FileBuilder builder(fileName);
    // The document itself is the one root object, and it is never synced, so no creation step
    // runs. Object paths in its fields start with the root's own name.
    std::unique_ptr<GameObject> root = builder.BuildRoot(json, "");
    builder.SetFields();
    return root;
}

} // namespace Engine
