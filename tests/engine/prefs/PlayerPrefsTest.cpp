/*
 * Checks how PlayerPrefs keeps texts in a file: defaults, reading back, deletion, corrupt content
 * and a write that fails. The fixture points the persistent data path into a temporary folder, so
 * the real preferences are untouched. Resetting PlayerPrefs stands in for a new run, since the
 * next read then has to come from the file.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/base/Console.h"
#include "engine/loop/Application.h"
#include "support/StaticsFixture.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;

class PlayerPrefsTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Application::SetPersistentDataPath((folder.Path() / "data").generic_string());
    }

    // Reads in binary mode so that line ends are compared byte for byte, without translation.
    std::string FileText() const {
        std::ifstream file(PlayerPrefs::FilePath(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    Testing::TemporaryFolder folder;
};

TEST_F(PlayerPrefsTest, TextsKeepTheirDefaultUntilSetAndSurviveANewRun) {
    EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::SetString("name", "星");
    PlayerPrefs::SetString("empty", "");
    EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "星");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));

    // No save is requested before this, so reading the values back shows that each change had
    // already reached the file.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "星") << "read back from the file";
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    PlayerPrefs::DeleteKey("name");
    PlayerPrefs::ResetForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(FileText(), "{}");
    // The temporary file beside the real one must not outlive a successful write.
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath() + ".tmp"));
}

TEST_F(PlayerPrefsTest, ACorruptFileReadsAsEmptyWithAWarningAndTheNextChangeRewritesItWhole) {
    // In order: JSON cut short, an array instead of an object, a number as a value, a nested
    // object, and bytes that cannot occur in UTF-8.
    const std::string corrupt[] = {"{\"a\":", "[\"a\"]", "{\"a\":1}", "{\"a\":{\"b\":\"c\"}}", "\xff\xfe"};
    for (const std::string& text : corrupt) {
        std::filesystem::create_directories(folder.Path() / "data");
        std::ofstream(PlayerPrefs::FilePath(), std::ios::binary | std::ios::trunc) << text;
        PlayerPrefs::ResetForTests();
        // Made anew on each pass so that exactly one warning is expected for each corrupt text.
        ConsoleCapture console;
        EXPECT_EQ(PlayerPrefs::GetString("a", "default"), "default") << text;
        EXPECT_THAT(console.Texts(LogType::Warning), ElementsAre("PlayerPrefs: " + PlayerPrefs::FilePath() +
                                                                 " is not a preferences file; starting from none."));
        PlayerPrefs::SetString("b", "1");
        // Only the new key is there: nothing of the corrupt text is merged in.
        EXPECT_EQ(FileText(), "{\n  \"b\": \"1\"\n}");
    }
}

TEST_F(PlayerPrefsTest, AFolderInTheWayOfTheFileFailsTheWriteAndKeepsNothingHalfWritten) {
    // Creates a folder at the file's own path, with another inside it. Being non-empty, it cannot
    // simply be replaced by renaming a file over it.
    std::filesystem::create_directories(PlayerPrefs::FilePath() + "/in-the-way");
    EXPECT_THROW(PlayerPrefs::SetString("a", "b"), IOException);
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath() + ".tmp"));
}

} // namespace
} // namespace Engine
