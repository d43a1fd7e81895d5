/*
 * Loads scenes and templates from JSON text and checks the objects, the field values and the order
 * of creation steps that result. The fixture registers two component types and installs an asset
 * resolver, both of which a file needs before it can name them. Settings covers the kinds of field
 * a file can fill, and Late is a second component for it to refer to; both write to one shared
 * log. Most other tests feed in bad input and check the message, and several also check that the
 * scene in place is untouched.
 */
#include "engine/scene/SceneFile.h"

#include "engine/base/Exception.h"
#include "engine/io/JsonReader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SceneManager.h"
#include "support/StaticsFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using Engine::FieldTable;
using Engine::GameObject;
using Engine::ObjRef;
using Engine::SceneFile;
using Engine::Type;

// Fast is 5 and not 1, so storing a name's position in the list in place of its value would be
// noticed.
enum class Mode { Slow = 0, Fast = 5 };

// A plain record and no engine object, so it has no type of its own to look up; its fields are
// described by the table GroupFields returns.
struct Group {
    std::string name;
    // A group that leaves this out keeps 1, which the second entry of m_Groups in the scene text
    // relies on.
    float volume = 1;
    ObjRef<GameObject> owner;
};

// Used for both the single m_Main and the elements of m_Groups, so a record reads the same way in
// either place.
FieldTable GroupFields() {
    return FieldTable::For<Group>().Add("name", &Group::name).Add("volume", &Group::volume).Add("owner", &Group::owner);
}

// The asset type that m_Texture and m_Textures accept. Assets come from the resolver by path and
// are not built from the scene text.
struct Texture : Engine::Object {
    ENGINE_OBJECT(Texture)
};
ENGINE_DEFINE_TYPE(Texture, Type::Class<Texture>("Testing", "Texture").Base<Engine::Object>())

struct Other : Engine::Object {
    // A valid asset of the wrong type: the resolver returns one for 'Other/thing', so loading it
    // into a Texture field has to fail on its type and not on a missing path.
    ENGINE_OBJECT(Other)
};
ENGINE_DEFINE_TYPE(Other, Type::Class<Other>("Testing", "Other").Base<Engine::Object>())

std::vector<std::string>& Seen() {
    // Lives as long as the process and is shared by both components, so SetUp has to empty it
    // before each test.
    static std::vector<std::string> seen;
    return seen;
}

// Settings holds a reference to Late, while Late is defined further down.
class Late;

// Its initialisers matter: a field the file does not mention keeps the value given here.
class Settings : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Settings)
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
    ObjRef<Late> m_Late;
    std::vector<ObjRef<GameObject>> m_List;
    ObjRef<Texture> m_Texture;
    std::vector<ObjRef<Texture>> m_Textures;

protected:
    // Defined after Late, because its body calls a member of Late and needs the complete class.
    void Awake() override;
};

class Late : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Late)
protected:
    void Awake() override { Seen().push_back("Late.Awake"); }
    void OnEnable() override { Seen().push_back("Late.OnEnable"); }
};

void Settings::Awake() {
    Seen().push_back("Settings.Awake count=" + std::to_string(m_Count));
    // The whole file exists before the first creation step, awake or not.
    if (Late* late = Engine::Object::FindObjectOfType<Late>()) {
        // The answer shows how far loading has come: Late can be found already, but in the test
        // scene its object stands after this one and so it has not woken.
        Seen().push_back(std::string("found Late, awake=") + (late->IsAwake() ? "yes" : "no"));
    }
}

// The strings are the keys a file uses, and a key not listed here is refused. Add reads an object
// reference as a path through the scene, while AddAsset hands the path to the resolver. The
// enumeration lists its names because the file writes 'Fast', not 5, and the record fields bring
// their own table.
ENGINE_DEFINE_COMPONENT(Settings, "Testing", Engine::MonoBehaviour,
                        .Add("m_Flag", &Settings::m_Flag)
                            .Add("m_Count", &Settings::m_Count)
                            .Add("m_Speed", &Settings::m_Speed)
                            .Add("m_Ratio", &Settings::m_Ratio)
                            .Add("m_Label", &Settings::m_Label)
                            .Add("m_Names", &Settings::m_Names)
                            .Add("m_Mode", &Settings::m_Mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}})
                            .Add("m_Main", &Settings::m_Main, GroupFields())
                            .Add("m_Groups", &Settings::m_Groups, GroupFields())
                            .Add("m_Target", &Settings::m_Target)
                            .Add("m_Late", &Settings::m_Late)
                            .Add("m_List", &Settings::m_List)
                            .AddAsset("m_Texture", &Settings::m_Texture)
                            .AddAsset("m_Textures", &Settings::m_Textures))
ENGINE_DEFINE_COMPONENT(Late, "Testing", Engine::MonoBehaviour)

constexpr const char* kScene = R"({
  "name": "Launcher",
  "objects": [
    { "name": "Root", "layer": 5, "components": [ { "type": "Testing.Settings", "fields": {
        "m_Flag": true, "m_Count": 60, "m_Speed": 0.5, "m_Ratio": 0.25, "m_Label": "中文，标签",
        "m_Names": ["HotFix.dll", "Pellmoor.dll"], "m_Mode": "Fast",
        "m_Main": { "name": "music", "volume": 0.75, "owner": "Root/Child" },
        "m_Groups": [ { "name": "a" }, { "name": "b", "owner": null } ],
        "m_Target": "Root/Child", "m_Late": "Second", "m_List": ["Second", "Root"],
        "m_Texture": "Textures/logo.png", "m_Textures": [null, "Textures/logo.png"] } } ],
      "children": [ { "name": "Child", "active": false } ] },
    { "name": "Second", "components": [ { "type": "Testing.Late" } ] }
  ]
})";

class SceneFileTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // A file names its components as 'Testing.Settings' or 'Testing.Late'; without
        // registration these would be reported as unknown component types.
        Engine::ComponentRegistry::Register(Settings::StaticType());
        Engine::ComponentRegistry::Register(Late::StaticType());
        // The lambda holds this fixture and returns pointers to its members, so the loaded fields
        // do not own their assets.
        SceneFile::SetAssetResolver([this](const std::string& path) -> Engine::Object* {
            if (path == "Textures/logo.png") {
                return &texture;
            }
            // Null is how the resolver says that nothing lies at a path; the loader turns it into
            // a 'no asset at' error.
            return path == "Other/thing" ? &other : nullptr;
        });
        Seen().clear();
    }
    void TearDown() override {
        // The resolver outlives the test unless it is removed, and it would then point into a
        // destroyed fixture.
        SceneFile::SetAssetResolver(nullptr);
        StaticsFixture::TearDown();
    }
    Texture texture;
    Other other;
};

TEST_F(SceneFileTest, BuildsEverythingThenRunsTheCreationStepsInSceneOrder) {
    // The second argument is only the name used for the text in error messages; nothing is read
    // from disk.
    Engine::Scene* scene = SceneFile::LoadText(kScene, "Launcher.scene.json");
    ASSERT_EQ(scene, Engine::SceneManager::GetActiveScene());
    EXPECT_EQ(scene->Name(), "Launcher");
    ASSERT_EQ(scene->RootCount(), 2);
    GameObject* root = scene->GetRootGameObjects()[0];
    GameObject* second = scene->GetRootGameObjects()[1];
    // Found although it is inactive: the flag stops creation steps, not lookups by path.
    GameObject* child = root->GetTransform()->Find("Child")->GetGameObject();
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_FALSE(child->ActiveSelf());

    const auto* settings = root->GetComponent<Settings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->m_Flag);
    EXPECT_EQ(settings->m_Count, 60);
    EXPECT_EQ(settings->m_Speed, 0.5F);
    EXPECT_EQ(settings->m_Ratio, 0.25);
    EXPECT_EQ(settings->m_Label, "中文，标签");
    EXPECT_THAT(settings->m_Names, ::testing::ElementsAre("HotFix.dll", "Pellmoor.dll"));
    EXPECT_EQ(settings->m_Mode, Mode::Fast);
    EXPECT_EQ(settings->m_Main.name, "music");
    EXPECT_EQ(settings->m_Main.volume, 0.75F);
    // 'Root/Child' starts from a root of the scene. Root's fields name its own child, so paths can
    // only be resolved once the objects exist.
    EXPECT_EQ(settings->m_Main.owner, child);
    ASSERT_EQ(settings->m_Groups.size(), 2U);
    EXPECT_EQ(settings->m_Groups[1].name, "b");
    EXPECT_EQ(settings->m_Groups[1].volume, 1) << "defaults stay where the file says nothing";
    EXPECT_EQ(settings->m_Target, child);
    // The file gives just the object's path, 'Second'; the field's type decides which component is
    // taken from it.
    EXPECT_EQ(settings->m_Late, second->GetComponent<Late>());
    EXPECT_THAT(settings->m_List, ::testing::ElementsAre(second, root));
    EXPECT_EQ(settings->m_Texture, &texture);
    ASSERT_EQ(settings->m_Textures.size(), 2u);
    // A null in an array keeps its slot, so the logo stays at index 1.
    EXPECT_EQ(settings->m_Textures[0], nullptr);
    EXPECT_EQ(settings->m_Textures[1], &texture);

    // Root comes before Second in the file, so Settings wakes first. Late then runs Awake and
    // OnEnable together before anything else is logged.
    EXPECT_THAT(Seen(), ::testing::ElementsAre("Settings.Awake count=60", "found Late, awake=no", "Late.Awake",
                                               "Late.OnEnable"));
}

TEST_F(SceneFileTest, LoadingAFileReplacesTheActiveScene) {
    // A reference rather than a raw pointer, because it tests false once its object is destroyed;
    // that is how the replacement of the old scene is seen.
    ObjRef<GameObject> before = GameObject::Create("before");
    // The process id keeps test runs that go on at the same time from sharing one file.
    const auto path = std::filesystem::temp_directory_path() / ("scene-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before Load opens it.
    std::ofstream(path) << kScene;
    Engine::Scene* scene = SceneFile::Load(path);
    // Removed before the checks, so that a failing one leaves no file behind, and so that the
    // second Load below meets a missing path.
    std::filesystem::remove(path);
    EXPECT_FALSE(before);
    EXPECT_EQ(scene->RootCount(), 2);
    EXPECT_THROW(SceneFile::Load(path), Engine::IOException);
}

TEST_F(SceneFileTest, MalformedFilesRaiseAClearErrorAndChangeNothing) {
    struct Case {
        const char* text;
        // Compared as a part of the message, so some rows give the whole prefix and others only
        // the part about the field.
        const char* message;
    };
    // The rows go from the outside in: the JSON itself, the scene's keys, objects, components,
    // then fields. Messages locate the fault the same way, so a component on B below A is reported
    // at 'A/B: components[0]'. The integer rows differ on purpose: a string is the wrong kind of
    // value, while 1.5 is a number but is refused rather than cut to 1.
    const Case cases[] = {
        {R"({"name": "S", "objects": [)", "broken.json: not valid JSON"},
        {R"([1, 2])", "broken.json: expected an object"},
        {R"({"objects": []})", "broken.json: a scene needs a 'name' string"},
        {R"({"name": "S", "objects": {}})", "broken.json: 'objects' must be an array"},
        {R"({"name": "S", "objects": [], "extra": 1})", "broken.json: unknown key 'extra'"},
        {R"({"name": "S", "objects": [ { "active": true } ]})",
         "broken.json: objects[0]: every object needs a 'name' string"},
        {R"({"name": "S", "objects": [ { "name": "A", "layer": 40 } ]})",
         "broken.json: A: 'layer' must be in the range 0 to 31"},
        {R"({"name": "S", "objects": [ { "name": "A", "children": [ { "name": "B", "components": [
            { "type": "Testing.Missing" } ] } ] } ]})",
         "broken.json: A/B: components[0]: unknown component type 'Testing.Missing'"},
        {R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Count": "sixty" } } ] } ]})",
         "broken.json: A: components[0] (Testing.Settings): field 'm_Count': expected an integer, got a string"},
        {R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Count": 1.5 } } ] } ]})",
         "field 'm_Count': expected an integer, got a number"},
        {R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Speeed": 1 } } ] } ]})",
         "broken.json: A: components[0] (Testing.Settings): unknown field 'm_Speeed'"},
        {R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Mode": "Medium" } } ] } ]})",
         "field 'm_Mode': 'Medium' is no member of the enumeration"},
        {R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Target": "A/Nowhere" } } ] } ]})",
         "field 'm_Target': no object at 'A/Nowhere'"},
        {R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Late": "A" } } ] } ]})",
         "field 'm_Late': 'A' has no Testing.Late"},
        {R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Groups": [ { "name": 3 } ] } } ] } ]})",
         "field 'm_Groups'[0]: field 'name': expected a string, got an integer"},
        {R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Texture": "Other/thing" } } ] } ]})",
         "field 'm_Texture': the asset at 'Other/thing' is not a Testing.Texture"},
        {R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Texture": "Missing.png" } } ] } ]})",
         "field 'm_Texture': no asset at 'Missing.png'"},
        {R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Textures": "Textures/logo.png" } } ] } ]})",
         "field 'm_Textures': expected an array of asset paths"},
        {R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Textures": [ "Textures/logo.png", "Missing.png" ] } } ] } ]})",
         "field 'm_Textures'[1]: no asset at 'Missing.png'"},
    };
    // Taken once before the loop, so each bad text is tested against the same scene and marker.
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    ObjRef<GameObject> marker = GameObject::Create("marker");
    for (const Case& c : cases) {
        try {
            SceneFile::LoadText(c.text, "broken.json");
            // Reached only if loading returned without throwing; the case text is printed because
            // all rows share this line.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const Engine::Exception& error) {
            EXPECT_THAT(error.Message(), ::testing::HasSubstr(c.message)) << c.text;
        }
        EXPECT_EQ(Engine::SceneManager::GetActiveScene(), scene);
        // A second check beside the scene pointer: a load that emptied the scene in place would
        // keep the pointer but destroy the marker.
        EXPECT_TRUE(marker);
    }
    // Checked once after all rows, since one entry from any of them would remain. Even the rows
    // that fail on a late field stop before Awake.
    EXPECT_TRUE(Seen().empty()) << "no creation step ran";
}

TEST_F(SceneFileTest, NumbersBeyondTheirFieldsRangeRaiseAClearError) {
    struct Case {
        const char* field;
        const char* message;
    };
    // Two different limits. 1e300 is a valid double but far above the largest float, about 3.4e38,
    // so the field refuses it and the message names the field. 1e400 does not fit even a double,
    // so the JSON parser fails first and no object or field can be named.
    const Case cases[] = {
        {R"("m_Speed": 1e300)", "huge.json: A: components[0] (Testing.Settings): field 'm_Speed': the number 1e+300 is "
                                "out of range"},
        {R"("m_Ratio": 1e400)",
         "huge.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        try {
            // Each case gives only the key and value; the text around it makes that the single
            // field of one Settings component on object A.
            SceneFile::LoadText(std::string(R"({"name": "S", "objects": [ { "name": "A", "components": [
                { "type": "Testing.Settings", "fields": { )") +
                                    c.field + "} } ] } ]}",
                                "huge.json");
            ADD_FAILURE() << "no error for " << c.field;
        } catch (const Engine::Exception& error) {
            EXPECT_THAT(error.Message(), ::testing::StartsWith(c.message));
        }
    }
    // The accepted side of the same limits: -3.4e38 lies just inside the float range, and the
    // 1e300 refused for m_Speed fits m_Ratio.
    Engine::Scene* scene = SceneFile::LoadText(R"({"name": "S", "objects": [ { "name": "A", "components": [
        { "type": "Testing.Settings", "fields": { "m_Speed": -3.4e38, "m_Ratio": 1e300 } } ] } ]})",
                                               "large.json");
    const auto* settings = scene->GetRootGameObjects()[0]->GetComponent<Settings>();
    EXPECT_EQ(settings->m_Speed, -3.4e38F);
    EXPECT_EQ(settings->m_Ratio, 1e300) << "a double holds it";
}

// A tree of objects, each the only child of the one before: `levels` objects down to "leaf".
std::string NestedObjects(int levels) {
    std::string object;
    // A wrapped level takes 29 characters, 27 to open and 2 to close, and the leaf takes 16, so 32
    // for each level avoids growing the string on the way.
    object.reserve(static_cast<std::size_t>(levels) * 32);
    // Starts at 1 because the leaf is itself a level: 3 levels are two wrappers around it, and 1
    // level is the leaf alone.
    for (int i = 1; i < levels; ++i) {
        object += R"({"name": "a", "children": [)";
    }
    object += R"({"name": "leaf"})";
    for (int i = 1; i < levels; ++i) {
        object += "]}";
    }
    return object;
}

TEST_F(SceneFileTest, FilesNestedTooDeeplyRaiseAClearErrorNamingTheFile) {
    ObjRef<GameObject> marker = GameObject::Create("marker");
    // Deep enough to exhaust the stack if anything recursed per level, then a key that makes the
    // reader grow an object holding all of it.
    const std::string deep = NestedObjects(100000);
    // Two routes to the same depth: nested objects through 'children', and bare arrays inside a
    // component field. Both must stop at the limit, before the unknown key 'more' or the wrong
    // contents of m_Groups could be reported.
    const std::string texts[] = {
        R"({"name": "S", "objects": [)" + deep + R"(], "more": 1})",
        R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings", "fields": {
            "m_Groups": )" +
            std::string(100000, '[') + std::string(100000, ']') + R"(, "m_Count": 1 } } ] } ]})",
    };
    for (const std::string& text : texts) {
        try {
            SceneFile::LoadText(text, "deep.json");
            ADD_FAILURE() << "a scene nested 100000 levels deep loaded";
        } catch (const Engine::Exception& error) {
            // Compared whole, since the depth error carries only the file name and no object path,
            // however deep the text goes.
            EXPECT_EQ(error.Message(), "deep.json: the JSON nests deeper than 256 levels");
        }
    }
    EXPECT_TRUE(marker) << "the scene in place stays";
    try {
        // Templates are loaded through another entry point, which has to apply the same limit
        // under its own file name.
        SceneFile::LoadTemplateText(deep, "deep.prefab.json");
        ADD_FAILURE() << "a template nested 100000 levels deep loaded";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "deep.prefab.json: the JSON nests deeper than 256 levels");
    }

    // A child is two levels of JSON below its parent: a template's 128th level is at level 255.
    EXPECT_THROW(SceneFile::LoadTemplateText(NestedObjects(129), "deep.prefab.json"), Engine::JsonException);
    const auto tree = SceneFile::LoadTemplateText(NestedObjects(128), "deep.prefab.json");
    Engine::Transform* leaf = tree->GetTransform();
    // 127 steps lead from the root to the 128th object. The child count is checked before each
    // step, so a broken chain ends the test before GetChild is called.
    for (int i = 1; i < 128; ++i) {
        ASSERT_EQ(leaf->ChildCount(), 1);
        leaf = leaf->GetChild(0);
    }
    EXPECT_EQ(leaf->GetGameObject()->Name(), "leaf");
}

TEST_F(SceneFileTest, AssetsNeedAResolver) {
    // Undoes the fixture's resolver for this test. The path is one the fixture would have found,
    // so the error can only come from the missing resolver.
    SceneFile::SetAssetResolver(nullptr);
    try {
        SceneFile::LoadText(R"({"name": "S", "objects": [ { "name": "A", "components": [ { "type": "Testing.Settings",
            "fields": { "m_Texture": "Textures/logo.png" } } ] } ]})",
                            "assets.json");
        ADD_FAILURE();
    } catch (const Engine::Exception& error) {
        EXPECT_THAT(error.Message(),
                    ::testing::HasSubstr("no asset resolver is installed to find 'Textures/logo.png'"));
    }
}

TEST_F(SceneFileTest, TemplatesLiveOutsideScenesAndRunNothing) {
    // References in a template start with the name of its root: 'Panel/Body' here, while Find
    // below starts from the panel and takes just 'Body'.
    auto tree = SceneFile::LoadTemplateText(R"({ "name": "Panel", "active": false, "components": [
        { "type": "Testing.Settings", "fields": { "m_Target": "Panel/Body" } } ],
        "children": [ { "name": "Body", "components": [ { "type": "Testing.Late" } ] } ] })",
                                            "Panel.prefab.json");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetScene(), nullptr);
    EXPECT_FALSE(tree->ActiveSelf());
    EXPECT_EQ(tree->GetComponent<Settings>()->m_Target, tree->GetTransform()->Find("Body")->GetGameObject());
    // Body is active itself and holds a Late, but a template runs no creation steps.
    EXPECT_TRUE(Seen().empty());
    // The fixture's scene has no roots of its own, so any object placed there by mistake would be
    // counted.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->RootCount(), 0);
}

TEST_F(SceneFileTest, ATableOnlyTakesMembersOfItsOwnClass) {
    struct Base {
        int a = 0;
    };
    struct Derived : Base {
        int b = 0;
    };
    // C++ would accept a Base member for a Derived object, so the table has to refuse it at run
    // time.
    EXPECT_THROW(FieldTable::For<Derived>().Add("a", &Base::a), Engine::InvalidOperationException);
    // m_Main is a Group, so a table describing Derived would apply the wrong members to it.
    EXPECT_THROW(FieldTable::For<Settings>().Add("m_Main", &Settings::m_Main, FieldTable::For<Derived>()),
                 Engine::InvalidOperationException)
        << "a record's table must be the record's";
}

} // namespace
