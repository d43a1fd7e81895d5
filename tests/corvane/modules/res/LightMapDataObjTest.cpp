/*
 * Checks that the light map records are registered as framework types and that a data asset file
 * fills them by field name. One JSON text yields a LightMapDataObj with two infos: the first sets
 * a wide range of fields, the second only its title, so that it shows the defaults. The suite
 * registers the framework's assembly once beforehand, because the file names its type by text.
 */
#include "corvane/modules/res/LightMapDataObj.h"

#include "corvane/FrameworkTypes.h"
#include "engine/assets/DataAssetFile.h"
#include "engine/base/Exception.h"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::LightMapDataObj;
using Corvane::LightMapInfo;

class LightMapDataObjTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Engine::DataAssetFile::Register(Corvane::FrameworkTypes::Assembly()); }
};

TEST_F(LightMapDataObjTest, TheRecordsAreFrameworkTypes) {
    const Engine::Assembly& framework = Corvane::FrameworkTypes::Assembly();
    EXPECT_EQ(framework.GetType("Corvane.LightMapDataObj"), &LightMapDataObj::StaticType());
    EXPECT_EQ(framework.GetType("Corvane.LightMapInfo"), &LightMapInfo::StaticType());
    ASSERT_EQ(framework.GetType("Corvane.RendererInfo"), &Corvane::RendererInfo::StaticType());
    EXPECT_EQ(Corvane::RendererInfo::StaticType().Kind(), Engine::TypeKind::Value);
}

TEST_F(LightMapDataObjTest, ADataAssetFileSetsTheInfosAndLeavesTheRestAtTheirDefaults) {
    const auto asset = Engine::DataAssetFile::LoadText(R"({ "type": "Corvane.LightMapDataObj", "fields": {
        "BakeSceneName": "Town",
        "Infos": [
          { "Title": "Day", "Mode": "CombinedDirectional", "AmbientMode": "Trilight", "UseFog": true,
            "FogMode": "ExponentialSquared", "FogDensity": 0.25, "LinearFogStartDistance": 10,
            "ReflectionIntensity": 0.5, "ReflectionBounces": 2, "Skybox": null,
            "AmbientColor": [0.5, 0.25, 0], "SkyColor": [0, 0, 1, 0.5], "EquatorColor": [1, 1, 1],
            "GroundColor": [0.1, 0.2, 0.3], "FogColor": [0.75, 0.75, 0.75, 1],
            "LightmapsColor": [null, null], "LightmapsDir": [], "ShadowMask": [null],
            "TerrainRendererInfo": { "LightmapIndex": 3, "LightmapOffsetScale": [0.5, 0.5, 0.25, 0] },
            "RendererInfos": [ { "LightmapIndex": 1 }, { "renderer": null, "LightmapIndex": 2 } ],
            "GoShowList": ["Lamp", "Sun"] },
          { "Title": "Night" } ] } })",
                                                       "Town.asset.json");
    // The cast shows that the "type" text picked the concrete class. The assertions on the pointer
    // and on the list sizes stop the test before anything missing is read.
    const auto* data = dynamic_cast<const LightMapDataObj*>(asset.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->BakeSceneName, "Town");
    ASSERT_EQ(data->Infos.size(), 2u);
    const LightMapInfo& day = data->Infos[0];
    EXPECT_EQ(day.Title, "Day");
    EXPECT_EQ(day.Mode, Engine::LightmapsMode::CombinedDirectional);
    EXPECT_EQ(day.AmbientMode, Engine::AmbientMode::Trilight);
    EXPECT_TRUE(day.UseFog);
    EXPECT_EQ(day.FogMode, Engine::FogMode::ExponentialSquared);
    EXPECT_EQ(day.FogDensity, 0.25f);
    EXPECT_EQ(day.LinearFogStartDistance, 10.0f);
    EXPECT_EQ(day.ReflectionIntensity, 0.5f);
    EXPECT_EQ(day.ReflectionBounces, 2);
    // An explicit null is accepted for an asset field, whereas the path at the end of this test is
    // refused.
    EXPECT_FALSE(day.Skybox);
    // Three numbers give an opaque color: [0.5, 0.25, 0] gets an alpha of 1. A fourth number sets
    // the alpha, as the 0.5 in SkyColor does.
    EXPECT_EQ(day.AmbientColor, (Engine::Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(day.SkyColor, (Engine::Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(day.EquatorColor, (Engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(day.GroundColor, (Engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(day.FogColor, (Engine::Color{0.75f, 0.75f, 0.75f, 1}));
    // Null entries keep their places, so [null, null] has a size of 2 and later entries do not
    // move up.
    EXPECT_EQ(day.LightmapsColor.size(), 2u);
    EXPECT_TRUE(day.LightmapsDir.empty());
    EXPECT_EQ(day.ShadowMask.size(), 1u);
    EXPECT_EQ(day.TerrainRendererInfo.LightmapIndex, 3);
    EXPECT_EQ(day.TerrainRendererInfo.LightmapOffsetScale, (Engine::Vector4{0.5f, 0.5f, 0.25f, 0}));
    ASSERT_EQ(day.RendererInfos.size(), 2u);
    EXPECT_EQ(day.RendererInfos[1].LightmapIndex, 2);
    EXPECT_THAT(day.GoShowList, ::testing::ElementsAre("Lamp", "Sun"));

    const LightMapInfo& night = data->Infos[1];
    // "Night" names none of these fields, so changing a default in the record breaks the checks
    // from here on: linear fog that ends at 300, and ambient light from the skybox.
    EXPECT_EQ(night.FogMode, Engine::FogMode::Linear);
    EXPECT_EQ(night.LinearFogEndDistance, 300.0f);
    EXPECT_EQ(night.AmbientMode, Engine::AmbientMode::Skybox);
    // The default offset and scale is zero in all four parts, not a scale of one.
    EXPECT_EQ(night.TerrainRendererInfo.LightmapOffsetScale, Engine::Vector4{});

    // A data asset names no other assets, so a skybox path has nothing to resolve against.
    EXPECT_THROW(Engine::DataAssetFile::LoadText(
                     R"({ "type": "Corvane.LightMapDataObj", "fields": { "Infos": [ { "Skybox": "Sky.mat" } ] } })",
                     "Town.asset.json"),
                 Engine::Exception);
}

} // namespace
