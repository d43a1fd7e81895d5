/*
 * Checks how a folder setting, an assembly name and an extension become one asset location, by
 * running a table through AssemblyLocation::Of. One setting object serves all cases, so each case
 * sets both fields.
 */
#include "launcher/AssemblyLocation.h"

#include "support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace {

using Launcher::AssemblyLocation;

class AssemblyLocationTest : public Testing::StaticsFixture {};

TEST_F(AssemblyLocationTest, JoinsFolderAndNameAsAPathWithForwardSlashesOnly) {
    struct Case {
        const char* folder;
        const char* extension;
        const char* location;
    };
    // A trailing separator adds no empty segment, and an empty folder leaves just "Assets/". A
    // leading separator makes the folder rooted, which drops the "Assets/" prefix.
    const Case cases[] = {
        {"Res/DLL", ".bytes", "Assets/Res/DLL/HotFix.dll.bytes"},
        {"Res\\DLL", ".bytes", "Assets/Res/DLL/HotFix.dll.bytes"},
        {"Res/DLL/", ".bytes", "Assets/Res/DLL/HotFix.dll.bytes"},
        {"Res\\DLL\\", ".bytes", "Assets/Res/DLL/HotFix.dll.bytes"},
        {"", ".bytes", "Assets/HotFix.dll.bytes"},
        {"/Res/DLL", ".bytes", "/Res/DLL/HotFix.dll.bytes"},
        {"\\Res\\DLL", ".bytes", "/Res/DLL/HotFix.dll.bytes"},
        {"Res/DLL", "", "Assets/Res/DLL/HotFix.dll"},
        {"Res\\Deep\\DLL", ".txt", "Assets/Res/Deep/DLL/HotFix.dll.txt"},
    };
    Corvane::UpdateSetting setting;
    for (const Case& c : cases) {
        setting.AssemblyTextAssetPath = c.folder;
        setting.AssemblyTextAssetExtension = c.extension;
        EXPECT_EQ(AssemblyLocation::Of(setting, "HotFix.dll"), c.location) << c.folder << " " << c.extension;
    }
}

} // namespace
