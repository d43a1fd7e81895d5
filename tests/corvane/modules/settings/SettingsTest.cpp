/*
 * Checks that the settings accessors read through a Settings component in the scene, that the
 * update settings carry their fixed defaults, and that the resource download path is empty for
 * each name tried.
 */
#include "corvane/modules/settings/Settings.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/settings/SettingsUtils.h"
#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::Settings;
using ::testing::ElementsAre;

class SettingsTest : public Testing::StaticsFixture {};

TEST_F(SettingsTest, SettingsAssetsAreReachedThroughTheSceneComponent) {
    EXPECT_EQ(Settings::Instance(), nullptr);
    try {
        // Asking for the instance gives null when there is no component, but reading a settings
        // asset throws. The two cases therefore need different handling by a caller.
        Settings::UpdateSetting();
        FAIL() << "no Settings in the scene";
    } catch (const Corvane::GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "No Settings component in the loaded scenes: the settings assets cannot be read.");
    }

    Corvane::UpdateSetting update;
    Corvane::AudioSetting audio;
    auto* settings = Engine::GameObject::Create("Settings")->AddComponent<Settings>();
    EXPECT_EQ(Settings::UpdateSetting(), nullptr) << "an unset reference reads as null";
    // The fields hold plain pointers to the locals above, and the accessors return those same
    // pointers, not copies.
    settings->updateSetting = &update;
    settings->audioSetting = &audio;
    EXPECT_EQ(Settings::Instance(), settings);
    EXPECT_EQ(Settings::UpdateSetting(), &update);
    EXPECT_EQ(Settings::AudioSetting(), &audio);
}

TEST_F(SettingsTest, UpdateSettingDefaults) {
    const Corvane::UpdateSetting setting;
    EXPECT_EQ(setting.AssemblyTextAssetPath, "Res/DLL");
    EXPECT_EQ(setting.AssemblyTextAssetExtension, ".bytes");
    EXPECT_EQ(setting.LogicMainDllName, "HotFix.dll");
    EXPECT_THAT(setting.HotUpdateAssemblies, ElementsAre("HotFix.dll"));
    // An ASSERT, so that the test stops here when the count is off and entries 9 and 10 are read
    // only if they exist.
    ASSERT_EQ(setting.AOTMetaAssemblies.size(), 11u);
    EXPECT_EQ(setting.AOTMetaAssemblies[9], "Corvane.dll");
    EXPECT_EQ(setting.AOTMetaAssemblies[10], "Pellmoor.dll");
    for (const auto& name : setting.AOTMetaAssemblies) {
        EXPECT_TRUE(name.ends_with(".dll")) << name;
    }
}

TEST_F(SettingsTest, ResourceDownloadPathIsAlwaysEmpty) {
    for (const Engine::NullableString& name :
         {Engine::NullableString(""), Engine::NullableString("x.bytes"), Engine::NullableString(nullptr)}) {
        EXPECT_EQ(Corvane::SettingsUtils::GetResDownloadPath(name), "");
    }
    EXPECT_EQ(Corvane::SettingsUtils::GetResDownloadPath(), "");
}

} // namespace
