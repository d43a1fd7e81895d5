// Arbitrary bytes read as one of the content formats a content folder holds: a scene file, a
// template file, a data asset file or a metadata image.
//
// Input: [kind][content]. kind % 4 picks the format: 0 scene, 1 template, 2 data asset (the
// framework's own types, as the player lists them), 3 metadata image. Scenes and templates name
// the two component types below, which carry a field of every kind a file can set.
//
// Checked: a refused file raises nothing but an engine exception and leaves the scene in place;
// a loaded scene becomes the active one and runs a frame; a template instantiates and its copy is
// destroyed; a metadata image that reads writes back to the same bytes.

#include "corvane/FrameworkTypes.h"
#include "engine/assets/DataAssetFile.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/hotupdate/MetadataImage.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Engine::FieldTable;
using Engine::GameObject;
using Engine::ObjRef;
using Engine::Type;

enum class Mode { Slow = 0, Fast = 5 };

struct Group {
    std::string name;
    float volume = 1;
    ObjRef<GameObject> owner;
};

FieldTable GroupFields() {
    return FieldTable::For<Group>().Add("name", &Group::name).Add("volume", &Group::volume).Add("owner", &Group::owner);
}

struct Picture : Engine::Object {
    ENGINE_OBJECT(Picture)
};

class Other : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Other)
};

class Fields : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Fields)
public:
    bool m_Flag = false;
    int m_Count = 0;
    float m_Speed = 1;
    double m_Ratio = 0;
    std::string m_Label;
    std::vector<std::string> m_Names;
    Mode m_Mode = Mode::Slow;
    Group m_Main;
    std::vector<Group> m_Groups;
    ObjRef<GameObject> m_Target;
    ObjRef<Other> m_Other;
    std::vector<ObjRef<GameObject>> m_List;
    ObjRef<Picture> m_Picture;
};

} // namespace

ENGINE_DEFINE_TYPE(Picture, Type::Class<Picture>("Fuzz", "Picture").Base<Engine::Object>())
ENGINE_DEFINE_TYPE(Other,
                   Type::Class<Other>("Fuzz", "Other").Base<Engine::MonoBehaviour>().Creates<Engine::Component>())
ENGINE_DEFINE_TYPE(Fields,
                   Type::Class<Fields>("Fuzz", "Fields")
                       .Base<Engine::MonoBehaviour>()
                       .Creates<Engine::Component>()
                       .Attribute(FieldTable::For<Fields>()
                                      .Add("m_Flag", &Fields::m_Flag)
                                      .Add("m_Count", &Fields::m_Count)
                                      .Add("m_Speed", &Fields::m_Speed)
                                      .Add("m_Ratio", &Fields::m_Ratio)
                                      .Add("m_Label", &Fields::m_Label)
                                      .Add("m_Names", &Fields::m_Names)
                                      .Add("m_Mode", &Fields::m_Mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}})
                                      .Add("m_Main", &Fields::m_Main, GroupFields())
                                      .Add("m_Groups", &Fields::m_Groups, GroupFields())
                                      .Add("m_Target", &Fields::m_Target)
                                      .Add("m_Other", &Fields::m_Other)
                                      .Add("m_List", &Fields::m_List)
                                      .AddAsset("m_Picture", &Fields::m_Picture)))

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Runs a load; answers whether it succeeded. Anything but an engine exception escapes and crashes.
template <class Load>
bool Refused(Load&& load) {
    try {
        load();
        return false;
    } catch (const Engine::Exception&) {
        return true;
    }
}

void LoadScene(std::string_view text) {
    Engine::Scene* before = Engine::SceneManager::GetActiveScene();
    Engine::Scene* loaded = nullptr;
    if (Refused([&] { loaded = Engine::SceneFile::LoadText(text, "fuzz.scene.json"); })) {
        Require(Engine::SceneManager::GetActiveScene() == before);
        return;
    }
    Require(loaded != nullptr && Engine::SceneManager::GetActiveScene() == loaded);
    // Starts and updates what the file made; the end of the frame frees the scene it replaced.
    Engine::PlayerLoop::RunFrame(0.0625f);
}

void LoadTemplate(std::string_view text) {
    std::unique_ptr<GameObject> tree;
    if (Refused([&] { tree = Engine::SceneFile::LoadTemplateText(text, "fuzz.prefab.json"); })) {
        return;
    }
    Require(tree != nullptr);
    GameObject* copy = Engine::Object::Instantiate(tree.get());
    Require(copy != nullptr);
    Engine::Object::Destroy(copy);
    Engine::PlayerLoop::RunFrame(0.0625f);
}

void LoadDataAsset(std::string_view text) {
    std::shared_ptr<Engine::ScriptableObject> asset;
    if (!Refused([&] { asset = Engine::DataAssetFile::LoadText(text, "Fuzz.asset.json"); })) {
        Require(asset != nullptr && asset->Name() == "Fuzz");
    }
}

void ReadMetadataImage(std::span<const std::uint8_t> bytes) {
    Engine::HotUpdate::MetadataImage image;
    if (Engine::HotUpdate::MetadataImage::Read(bytes, image) != Engine::HotUpdate::LoadImageErrorCode::OK) {
        return;
    }
    const std::vector<std::uint8_t> written =
        Engine::HotUpdate::MetadataImage::Write(image.assemblyName, image.abiVersion);
    Require(std::equal(written.begin(), written.end(), bytes.begin(), bytes.end()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // No console: thousands of runs a second would drown the log.
    Engine::Console::SetSink(nullptr);
    Engine::ComponentRegistry::Register(Fields::StaticType());
    Engine::ComponentRegistry::Register(Other::StaticType());
    Engine::DataAssetFile::Register(Corvane::FrameworkTypes::Assembly());
    static Picture picture;
    Engine::SceneFile::SetAssetResolver(
        [](const std::string& path) -> Engine::Object* { return path == "Pictures/logo.png" ? &picture : nullptr; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> content(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    switch (data[0] % 4) {
    case 0:
        LoadScene(text);
        break;
    case 1:
        LoadTemplate(text);
        break;
    case 2:
        LoadDataAsset(text);
        break;
    default:
        ReadMetadataImage(content);
        break;
    }
    return 0;
}
