/*
 * Checks path conversion against tables of inputs and expected texts. The fixture fixes the data
 * path before each test, since the relative path depends on that global value. Null paths come
 * back null, while empty ones stay empty.
 */
#include "corvane/utils/filesystem/FileSystem.h"

#include "engine/loop/Application.h"
#include "support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace {

using Corvane::Utils::FileSystem;
using Engine::NullableString;

class FileSystemTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, then the data path is set, so the value below is the one the
        // tests see.
        StaticsFixture::SetUp();
        Engine::Application::SetDataPath("/game/Assets");
    }
};

TEST_F(FileSystemTest, BackslashesBecomeSlashesAndNullStaysNull) {
    struct Case {
        NullableString path;
        NullableString unix;
    };
    const Case cases[] = {
        {nullptr, nullptr},
        {"", ""},
        {"a\\b", "a/b"},
        {"\\\\server\\share\\", "//server/share/"},
        {"already/unix", "already/unix"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileSystem::ConvertPathToUnix(c.path), c.unix) << *c.path;
        EXPECT_EQ(FileSystem::GetRegularPath(c.path), c.unix) << *c.path;
    }
}

// The data path is cut out after the slashes are turned, then "Assets" goes in front with no
// separator added, which is how "C:/other/a.png" becomes "AssetsC:/other/a.png". Text that already
// starts with "Assets" is returned with just its slashes changed.
TEST_F(FileSystemTest, RelativeAssetPath) {
    struct Case {
        NullableString path;
        NullableString relative;
    };
    const Case cases[] = {
        {nullptr, nullptr},
        {"Assets\\x", "Assets/x"},
        {"Assets/Res/DLL/Game.bytes", "Assets/Res/DLL/Game.bytes"},
        {"AssetsExtra\\y", "AssetsExtra/y"}, // a plain prefix test
        {"/game/Assets/Tex/a.png", "Assets/Tex/a.png"},
        {"\\game\\Assets\\Tex\\a.png", "Assets/Tex/a.png"},
        {"/game/Assets/x/game/Assets/y", "Assets/x/y"},         // every occurrence goes
        {"/game/Asse/game/Assetsts/z", "Assets/game/Assets/z"}, // in the original text only
        {"C:/other/a.png", "AssetsC:/other/a.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileSystem::GetRelativeAssetPath(c.path), c.relative) << *c.path;
    }
}

TEST_F(FileSystemTest, EmptyDataPathTakesNothingOut) {
    // Replaces the fixture's path. An empty search text must leave the input whole, so just the
    // prefix is added.
    Engine::Application::SetDataPath("");
    EXPECT_EQ(FileSystem::GetRelativeAssetPath("/Tex/a.png"), "Assets/Tex/a.png");
}

} // namespace
