/*
 * Checks Resources::Load, which answers at once with a pointer, without a handle or a frame to
 * wait for. The fixture points Resources at a fresh temporary folder, and the tests write files
 * there before asking for them by path. Something missing, or of another type, gives null; a file
 * that is there but cannot be parsed gives null and also logs an error.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Console.h"
#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using Engine::Resources;
using Engine::TextAsset;

class ResourcesTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Resources::SetFolder(builtIn.Path());
    }

    Testing::TemporaryFolder builtIn;
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutTheEndingAndKeepsWhatItRead) {
    builtIn.Write("Config/names.txt", "a,b");
    builtIn.Write("UI/Loading.prefab.json", R"({ "name": "Loading" })");
    TextAsset* text = Resources::Load<TextAsset>("Config/names");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "a,b");
    // Comparing the pointers shows that both spellings of the path lead to one cached object, not
    // to two equal copies.
    EXPECT_EQ(Resources::Load<TextAsset>("Config/names.txt"), text) << "one asset per file";
    // The path leaves out the whole double ending ".prefab.json", not just ".json".
    Engine::GameObject* panel = Resources::Load<Engine::GameObject>("UI/Loading");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Loading");
    EXPECT_EQ(panel->GetScene(), nullptr);
}

TEST_F(ResourcesTest, AnswersNullForWhatIsNotThereOrNotOfTheType) {
    builtIn.Write("Config/names.txt", "a,b");
    builtIn.Write("Icons/star.png", "png");
    Testing::TemporaryFolder outside;
    outside.Write("secret.txt", "no");
    // Written without ".txt", as these paths may be, so a lookup that climbed out of the folder
    // and then added the ending would find the file.
    const std::string escape = "../" + outside.Path().filename().string() + "/secret";
    for (const std::string& path :
         {std::string("Config/missing"), std::string("Config"), escape, (outside.Path() / "secret.txt").string()}) {
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    }
    EXPECT_EQ(Resources::Load<Engine::GameObject>("Config/names"), nullptr);
    EXPECT_NE(Resources::Load<Engine::Texture2D>("Icons/star"), nullptr);
    EXPECT_NE(Resources::Load<Engine::Sprite>("Icons/star"), nullptr) << "the same file as another type";
}

TEST_F(ResourcesTest, AFileThatCannotBeReadAsItsTypeSaysWhy) {
    builtIn.Write("UI/Broken.prefab.json", "{");
    // Must exist before the load, so that the error logged during it is captured.
    Engine::ConsoleCapture console;
    EXPECT_EQ(Resources::Load<Engine::GameObject>("UI/Broken"), nullptr);
    // ASSERT stops the test here if nothing was logged, because the next line reads element 0.
    ASSERT_EQ(console.Texts(Engine::LogType::Error).size(), 1u);
    EXPECT_EQ(console.Texts(Engine::LogType::Error)[0].rfind("UI/Broken: not valid JSON", 0), 0u)
        << console.Texts(Engine::LogType::Error)[0];
}

} // namespace
