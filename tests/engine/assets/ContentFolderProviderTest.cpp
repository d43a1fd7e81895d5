/*
 * Runs asset loads against a content folder on disk and checks what the store hands back, or the
 * reason it gives for refusing. The fixture gives AssetStore a provider for a temporary folder; a
 * test writes files there, starts a load by key, runs one player loop frame and then reads status,
 * result or error from the handle. Label and Volume are the types that the JSON files name, so
 * they are registered before any load. The last test checks the path rule alone, with no store or
 * frame.
 */
#include "engine/assets/ContentFolderProvider.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentPath.h"
#include "engine/assets/DataAssetFile.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Assembly.h"
#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/StaticsFixture.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Engine::AssetHandle;
using Engine::AssetStore;
using Engine::ContentFolderProvider;
using Engine::GameObject;
using Engine::OperationStatus;
using Engine::TextAsset;

class Label : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Label)
public:
    std::string m_Text;
};

class Volume final : public Engine::ScriptableObject {
    ENGINE_OBJECT(Volume)
public:
    float m_Level = 1;
};

} // namespace

// These strings are what the JSON below has to spell: the "type" of a data asset is
// "Testing.Volume", the two names joined by a dot, and a key under "fields" is the name passed to
// Add. Changing one here means changing the files the tests write.
ENGINE_DEFINE_TYPE(Volume, Engine::Type::Class<Volume>("Testing", "Volume")
                               .Base<Engine::ScriptableObject>()
                               .Creates<Engine::ScriptableObject>()
                               .Attribute(Engine::FieldTable::For<Volume>().Add("m_Level", &Volume::m_Level)))
ENGINE_DEFINE_COMPONENT(Label, "Testing", Engine::MonoBehaviour, .Add("m_Text", &Label::m_Text))

namespace {

class ContentFolderProviderTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Engine::ComponentRegistry::Register(Label::StaticType());
        // Static, so one assembly object lives on across the tests, while SetUp goes through Add
        // and Register again for each of them.
        static Engine::Assembly dataTypes("Testing");
        dataTypes.Add(Volume::StaticType());
        Engine::DataAssetFile::Register(dataTypes);
        // Only the folder's path is handed over here. Tests write their files after this point and
        // still find them, so the provider must not depend on a listing taken at creation.
        AssetStore::AddResourceLocator(ContentFolderProvider::Create(content.Path()));
    }

    // A load finishes in the player loop, not in the call that starts it, so one frame is run
    // before the handle is returned and callers can read its outcome directly. A test that needs
    // several loads in flight starts them itself and runs the frame once.
    template <class T>
    static AssetHandle<T> Load(const std::string& key) {
        const auto handle = AssetStore::LoadAssetAsync<T>(key);
        Engine::PlayerLoop::RunFrame(0.125f);
        return handle;
    }

    // Built with the fixture, so the path exists before SetUp passes it on, and each test starts
    // with a folder of its own.
    Testing::TemporaryFolder content;
};

TEST_F(ContentFolderProviderTest, TextAssetsKeepTheFilesBytesExactly) {
    // The length is given because the text holds a zero byte: built from the literal alone, the
    // string would stop after "zero", at 17 bytes instead of 24. The byte order mark, the \r\n and
    // the final 0xFF, which is not valid UTF-8, would each show up a loader that converts text.
    const std::string bytes("\xEF\xBB\xBFline one\r\nzero\0byte\n\xFF", 24);
    for (const char* key : {"Assets/Res/DLL/HotFix.dll.bytes", "Assets/notes.txt", "Assets/data.json"}) {
        content.Write(key, bytes);
        const auto handle = Load<TextAsset>(key);
        ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << key << ": " << handle.Error();
        EXPECT_EQ(handle.Result()->text(), bytes) << key;
        EXPECT_EQ(handle.Result()->bytes().size(), bytes.size()) << key;
    }
    // Only the last extension comes off a text asset's name, so "HotFix.dll.bytes" becomes
    // "HotFix.dll".
    EXPECT_EQ(Load<TextAsset>("Assets/Res/DLL/HotFix.dll.bytes").Result()->Name(), "HotFix.dll");
    content.Write("Assets/empty.txt", "");
    EXPECT_EQ(Load<TextAsset>("Assets/empty.txt").Result()->text(), "");
}

TEST_F(ContentFolderProviderTest, TemplatesComeFromPrefabFiles) {
    // "Testing.Label" resolves through the component registration in SetUp, "m_Text" through the
    // name given to ENGINE_DEFINE_COMPONENT, and the entry under "children" becomes a child
    // transform that Find reaches by name.
    content.Write("Assets/UI/Panel.prefab.json", R"({ "name": "Panel",
        "components": [ { "type": "Testing.Label", "fields": { "m_Text": "hello" } } ],
        "children": [ { "name": "Body" } ] })");
    const auto handle = Load<GameObject>("Assets/UI/Panel.prefab.json");
    ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.Error();
    GameObject* panel = handle.Result();
    EXPECT_EQ(panel->GetScene(), nullptr) << "a template lives in no scene";
    EXPECT_EQ(panel->GetComponent<Label>()->m_Text, "hello");
    EXPECT_NE(panel->GetTransform()->Find("Body"), nullptr);
}

TEST_F(ContentFolderProviderTest, DataAssetsComeFromAssetFiles) {
    content.Write("Assets/Settings/Volume.asset.json", R"({ "type": "Testing.Volume", "fields": { "m_Level": 0.5 } })");
    const auto handle = Load<Engine::ScriptableObject>("Assets/Settings/Volume.asset.json");
    ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.Error();
    // 0.5 differs from the default of 1, so it can only have come from the file, and it is exact
    // in binary, so plain equality is enough. The cast to a reference throws if the object is of
    // another type.
    EXPECT_EQ(dynamic_cast<Volume&>(*handle.Result()).m_Level, 0.5f);
}

TEST_F(ContentFolderProviderTest, ABrokenFileFailsItsOwnLoadOnly) {
    content.Write("Assets/Bad.prefab.json", R"({ "name": "Bad", "components": [ )");
    content.Write("Assets/Unknown.prefab.json", R"({ "name": "U", "components": [ { "type": "Testing.Nope" } ] })");
    content.Write("Assets/Good.prefab.json", R"({ "name": "Good" })");
    content.Write("Assets/Odd.asset.json", R"({ "type": "Testing.Nothing" })");
    content.Write("Assets/photo.raw", "xyz");
    content.Write("Assets/note.txt", "fine");
    // All six loads are started before the single frame, so they are pending together and a
    // failure that disturbed its neighbours would show in the good one.
    const auto bad = AssetStore::LoadAssetAsync<GameObject>("Assets/Bad.prefab.json");
    const auto unknown = AssetStore::LoadAssetAsync<GameObject>("Assets/Unknown.prefab.json");
    const auto good = AssetStore::LoadAssetAsync<GameObject>("Assets/Good.prefab.json");
    const auto odd = AssetStore::LoadAssetAsync<Engine::Object>("Assets/Odd.asset.json");
    const auto raw = AssetStore::LoadAssetAsync<Engine::Object>("Assets/photo.raw");
    const auto mistyped = AssetStore::LoadAssetAsync<GameObject>("Assets/note.txt");
    Engine::PlayerLoop::RunFrame(0.125f);

    EXPECT_EQ(bad.Status(), OperationStatus::Failed);
    // Searching backwards from position 0 can match only at 0, so this asks whether the message
    // starts with the text. What follows is the JSON parser's own wording and is left open.
    EXPECT_EQ(bad.Error().rfind("Assets/Bad.prefab.json: not valid JSON: ", 0), 0u) << bad.Error();
    // The message narrows down step by step: the file's key, the object's name "U", then the index
    // within "components".
    EXPECT_EQ(unknown.Error(), "Assets/Unknown.prefab.json: U: components[0]: unknown component type 'Testing.Nope'");
    EXPECT_EQ(odd.Error(), "Assets/Odd.asset.json: unknown data asset type 'Testing.Nothing'");
    EXPECT_EQ(raw.Error(), "The file 'Assets/photo.raw' holds no kind of asset the store knows.");
    // The file is readable text and only the requested type is wrong. The load at the end of the
    // test asks for the same key as a TextAsset and succeeds, so a mistyped request does not spoil
    // the key.
    EXPECT_EQ(mistyped.Error(), "The asset at 'Assets/note.txt' is a Engine.TextAsset, not a Engine.GameObject.");
    EXPECT_EQ(good.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(Load<TextAsset>("Assets/note.txt").Result()->text(), "fine");
}

TEST_F(ContentFolderProviderTest, PicturesAreTexturesOrSpritesAsAsked) {
    // These bytes are no decodable picture. The loads succeed all the same, so loading must keep
    // the encoded bytes without decoding them.
    content.Write("Assets/Icons/star.png", "\x89PNG-bytes");
    const auto texture = Load<Engine::Texture2D>("Assets/Icons/star.png");
    ASSERT_NE(texture.Result(), nullptr) << texture.Error();
    EXPECT_EQ(texture.Result()->EncodedBytes(), "\x89PNG-bytes");
    // The same key now yields another type: the requested type decides between a texture and a
    // sprite, and the sprite carries a texture with the same bytes.
    const auto sprite = Load<Engine::Sprite>("Assets/Icons/star.png");
    ASSERT_NE(sprite.Result(), nullptr) << sprite.Error();
    EXPECT_EQ(sprite.Result()->Name(), "star");
    EXPECT_EQ(sprite.Result()->texture()->EncodedBytes(), "\x89PNG-bytes");
}

TEST_F(ContentFolderProviderTest, LocationsThatLeaveTheFolderFailAsLoads) {
    Testing::TemporaryFolder outside;
    outside.Write("secret.txt", "do not read");
    content.Write("Assets/inside.txt", "ok");
    // Creating a link does not create its parent folder, so "Assets" has to exist first; a folder
    // that is already there is no error.
    std::filesystem::create_directories(content.Path() / "Assets");
    std::filesystem::create_symlink(outside.Path() / "secret.txt", content.Path() / "Assets/link.txt");
    std::filesystem::create_directory_symlink(outside.Path(), content.Path() / "Assets/out");
    const std::string escapes = "../" + outside.Path().filename().string() + "/secret.txt";
    const std::string absolute = (outside.Path() / "secret.txt").string();
    // The first two keys leave the folder by their spelling and the next two by following a link.
    // The last three would name inside.txt, which is in the folder, but are refused for "..", a
    // backslash and an empty segment.
    for (const std::string& key : {escapes, absolute, std::string("Assets/link.txt"),
                                   std::string("Assets/out/secret.txt"), std::string("Assets/../Assets/inside.txt"),
                                   std::string("Assets\\inside.txt"), std::string("Assets//inside.txt")}) {
        const auto handle = Load<TextAsset>(key);
        EXPECT_EQ(handle.Status(), OperationStatus::Failed) << key;
        EXPECT_EQ(handle.Error(), "The location '" + key + "' is outside the content folder.");
    }
    // The plain spelling of the same file loads, so the refusals above came from the form of the
    // key and not from the file.
    EXPECT_EQ(Load<TextAsset>("Assets/inside.txt").Result()->text(), "ok");
}

TEST_F(ContentFolderProviderTest, AFolderKnowsOnlyItsFiles) {
    // A missing file is reported as an unknown key, unlike a file that exists but is refused,
    // which gets a message about its location or its kind.
    EXPECT_EQ(Load<TextAsset>("Assets/missing.txt").Error(), "No location is known for the key 'Assets/missing.txt'.");
}

TEST_F(ContentFolderProviderTest, ARefusedLoadWritesItsReasonToTheConsole) {
    Testing::TemporaryFolder outside;
    outside.Write("secret.txt", "do not read");
    std::filesystem::create_directories(content.Path() / "Assets/Dir.txt");
    // A relative target is resolved from the link's own folder, so this link points at itself.
    std::filesystem::create_symlink("loop.txt", content.Path() / "Assets/loop.txt");
    std::filesystem::create_symlink(outside.Path() / "secret.txt", content.Path() / "Assets/link.txt");
    // Nobody ever writes to it: a read that waited for a writer would hang the test.
    ASSERT_EQ(::mkfifo((content.Path() / "Assets/pipe.txt").c_str(), 0600), 0);
    content.Write("Assets/Bad.prefab.json", "{");
    struct Case {
        const char* key;
        // Compared as a prefix, since the JSON case ends in parser wording that is not spelled out
        // here.
        std::string reason;
    };
    const Case cases[] = {
        {"Assets/loop.txt", "The location 'Assets/loop.txt' is a loop of symbolic links."},
        {"Assets/link.txt", "The location 'Assets/link.txt' is outside the content folder."},
        {"Assets/Dir.txt", "The file 'Assets/Dir.txt' cannot be read: it is a directory, not a regular file."},
        {"Assets/pipe.txt", "The file 'Assets/pipe.txt' cannot be read: it is a FIFO, not a regular file."},
        {"Assets/Bad.prefab.json", "Assets/Bad.prefab.json: not valid JSON: "},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before the load, so it holds the output of that load alone.
        // The comparison below wants exactly one error entry, equal to the handle's error; logging
        // it twice would fail.
        Engine::ConsoleCapture console;
        const auto handle = Load<TextAsset>(c.key);
        EXPECT_EQ(handle.Status(), OperationStatus::Failed) << c.key;
        EXPECT_EQ(handle.Error().rfind(c.reason, 0), 0u) << handle.Error();
        EXPECT_EQ(console.Texts(Engine::LogType::Error), std::vector<std::string>{handle.Error()}) << c.key;
    }
}

// The project's own content folder, beside tests/ three levels above this file's folder.
TEST_F(ContentFolderProviderTest, TheSampleContentLoads) {
    // The first parent_path drops the file name, the other three climb out of assets, engine and
    // tests. The path is fixed at compile time, so the source tree must still be there when the
    // test runs.
    const std::filesystem::path project =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    // Takes out the fixture's locator, so the answer can only come from the project's folder.
    AssetStore::ClearResourceLocators();
    AssetStore::AddResourceLocator(ContentFolderProvider::Create(project / "content"));

    const auto welcome = Load<TextAsset>("Assets/Res/Text/Welcome.txt");
    ASSERT_EQ(welcome.Status(), OperationStatus::Succeeded) << welcome.Error();
    EXPECT_EQ(welcome.Result()->text(), "Welcome to Corvane.\nThis text asset is read byte for byte.\n");
    // The sample panel names framework components: the framework's tests load it.
}

TEST(ContentPathTest, PlainPathsAreNamesJoinedBySlashes) {
    // Dots are allowed inside a name, as in ".hidden" or "b..c"; only a segment that is exactly
    // "." or ".." is refused.
    for (const char* plain : {"a", "Assets/a.txt", "Assets/.hidden", "a/b..c/d"}) {
        EXPECT_TRUE(Engine::ContentPath::IsPlain(plain)) << plain;
    }
    for (const char* refused : {"", "/a", "a/", "a//b", "./a", "a/./b", "a/..", "..", "a\\b"}) {
        EXPECT_FALSE(Engine::ContentPath::IsPlain(refused)) << refused;
    }
    // The explicit length keeps the zero byte. As a C string this would be just "a", which is
    // plain.
    EXPECT_FALSE(Engine::ContentPath::IsPlain(std::string("a\0b", 3)));
}

} // namespace
