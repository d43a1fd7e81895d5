/*
 * Checks the file that hands a library's bytes to the loader: it has a path under /proc/self/fd,
 * leaves nothing in the temporary folder, and closes its descriptor when the object goes. Both
 * ways of making one, in memory and as a temporary file, must behave alike. The fixture sends
 * temporary files to an empty folder of its own, so a leftover would be seen. The last tests load
 * a real plugin through the temporary form and provoke a failure to create one.
 */
#include "engine/hotupdate/LibraryFile.h"

#include "engine/base/Exception.h"
#include "engine/hotupdate/AssemblyEntry.h"
#include "engine/hotupdate/TestPlugins.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>

namespace {

using Engine::HotUpdate::LibraryFile;

// Points TMPDIR at a fresh folder for the test and removes it afterwards.
class LibraryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "library-file-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // buffer, and only afterwards does pattern hold the real folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        setenv("TMPDIR", m_Folder.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TMPDIR");
        std::filesystem::remove_all(m_Folder);
    }

    bool FolderIsEmpty() const { return std::filesystem::is_empty(m_Folder); }

    std::filesystem::path m_Folder;
};

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// fcntl fails with EBADF when the number is not open. Any other error still means an open
// descriptor, and errno is read only after a failure.
bool IsOpen(int descriptor) {
    return fcntl(descriptor, F_GETFD) != -1 || errno != EBADF;
}

TEST_F(LibraryFileTest, HoldsTheBytesWithoutLeavingAFileBehind) {
    const std::vector<std::uint8_t> bytes = {0x7f, 'E', 'L', 'F', 0, 1, 2, 3};
    using Maker = std::function<LibraryFile()>;
    const std::pair<const char*, Maker> makers[] = {
        {"in memory",
         [&] {
             return LibraryFile::Create(bytes, "Sample.dll");
         }},
        {"temporary",
         [&] {
             return LibraryFile::Temporary(bytes);
         }},
    };
    for (const auto& [what, make] : makers) {
        // Declared outside the inner block, so that the number can still be tested after the file
        // object has been destroyed.
        int descriptor = -1;
        {
            const LibraryFile file = make();
            descriptor = file.Descriptor();
            EXPECT_EQ(file.Path(), "/proc/self/fd/" + std::to_string(descriptor)) << what;
            EXPECT_EQ(ReadAll(file.Path()), bytes) << what;
            // Checked while the file is open and readable: the temporary file has already lost its
            // name in the folder, and the descriptor alone keeps its contents alive.
            EXPECT_TRUE(FolderIsEmpty()) << what;
        }
        EXPECT_FALSE(IsOpen(descriptor)) << what << ": closed with the object";
    }
}

TEST_F(LibraryFileTest, MovedFileKeepsOneOpenDescriptor) {
    LibraryFile first = LibraryFile::Temporary(std::vector<std::uint8_t>{1});
    LibraryFile second = LibraryFile::Temporary(std::vector<std::uint8_t>{2});
    const int kept = first.Descriptor();
    const int replaced = second.Descriptor();

    second = std::move(first);
    EXPECT_EQ(second.Descriptor(), kept);
    // Assigning over a file must close the one it held. Otherwise its descriptor would have no
    // owner left to close it.
    EXPECT_FALSE(IsOpen(replaced));
    const LibraryFile third(std::move(second));
    // The content is the single byte 1 from the first file, so both moves passed on the open file
    // and neither closed it on the way.
    EXPECT_EQ(ReadAll(third.Path()), std::vector<std::uint8_t>{1});
}

// The fallback for systems that refuse in-memory files must still give the loader a library it can open.
TEST_F(LibraryFileTest, TemporaryFileCanBeLoaded) {
    // Kept open for the run, as the loader keeps its files: the library stays loaded under this path,
    // and a later load through the same descriptor number would be handed this library instead.
    static const LibraryFile file = LibraryFile::Temporary(Testing::TestPluginBytes("Beta"));
    // RTLD_NOW resolves the library's symbols at once, so a missing one fails here and not at a
    // later call. RTLD_LOCAL keeps its symbols from being used to resolve those of other
    // libraries.
    void* library = dlopen(file.Path().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto entry = reinterpret_cast<Engine::HotUpdate::AssemblyEntryFunction>(
        dlsym(library, Engine::HotUpdate::kAssemblyEntryName));
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry()->assemblyName, "Beta");
}

TEST_F(LibraryFileTest, TemporaryFileInAMissingFolderRaises) {
    // Replaces the folder chosen in SetUp. TearDown clears the variable and still removes the real
    // folder through m_Folder.
    setenv("TMPDIR", "/nonexistent-folder", 1);
    try {
        LibraryFile::Temporary(std::vector<std::uint8_t>{1});
        FAIL() << "made a file";
    } catch (const Engine::IOException& e) {
        EXPECT_EQ(e.Message(), "Could not create a temporary file in /nonexistent-folder: No such file or directory");
    }
}

} // namespace
