/*
 * Describes one light-map record member by member, pairing each with the name it goes by in data.
 * LightMapDataObj nests this table for its list, and this table in turn nests RendererInfo's, once
 * for the terrain and once for the list of renderers.
 */
#include "corvane/modules/res/LightMapInfo.h"

#include "engine/scene/FieldTable.h"

namespace Corvane {

// Registered with neither a base nor a creator, unlike the asset that holds it: the records live
// by value in that asset's list.
ENGINE_DEFINE_TYPE(LightMapInfo, Engine::Type::Class<LightMapInfo>("Corvane", "LightMapInfo"))

Engine::FieldTable LightMapInfo::Fields() {
    using Engine::AmbientMode;
    using Engine::FogMode;
    using Engine::LightmapsMode;
    // The entries follow the order of the members in the class, so a new member needs its entry at
    // the matching place. Enum entries carry their own name pairs, for example "Linear" for
    // FogMode::Linear, and a further enumerator needs a pair here to have a name. AddAsset marks
    // references to content, single or in a list.
    return Engine::FieldTable::For<LightMapInfo>()
        .Add("Title", &LightMapInfo::Title)
        .AddAsset("Skybox", &LightMapInfo::Skybox)
        .Add("Mode", &LightMapInfo::Mode,
             {{"NonDirectional", LightmapsMode::NonDirectional},
              {"CombinedDirectional", LightmapsMode::CombinedDirectional}})
        .AddAsset("Probes", &LightMapInfo::Probes)
        .AddAsset("ReflectionProbeTex", &LightMapInfo::ReflectionProbeTex)
        .Add("AmbientColor", &LightMapInfo::AmbientColor)
        .Add("AmbientMode", &LightMapInfo::AmbientMode,
             {{"Skybox", AmbientMode::Skybox},
              {"Trilight", AmbientMode::Trilight},
              {"Flat", AmbientMode::Flat},
              {"Custom", AmbientMode::Custom}})
        .Add("SkyColor", &LightMapInfo::SkyColor)
        .Add("EquatorColor", &LightMapInfo::EquatorColor)
        .Add("GroundColor", &LightMapInfo::GroundColor)
        .Add("UseFog", &LightMapInfo::UseFog)
        .Add("FogColor", &LightMapInfo::FogColor)
        .Add("FogMode", &LightMapInfo::FogMode,
             {{"Linear", FogMode::Linear},
              {"Exponential", FogMode::Exponential},
              {"ExponentialSquared", FogMode::ExponentialSquared}})
        .Add("FogDensity", &LightMapInfo::FogDensity)
        .Add("LinearFogStartDistance", &LightMapInfo::LinearFogStartDistance)
        .Add("LinearFogEndDistance", &LightMapInfo::LinearFogEndDistance)
        .Add("ReflectionIntensity", &LightMapInfo::ReflectionIntensity)
        .Add("ReflectionBounces", &LightMapInfo::ReflectionBounces)
        .AddAsset("LightmapsColor", &LightMapInfo::LightmapsColor)
        .AddAsset("LightmapsDir", &LightMapInfo::LightmapsDir)
        .AddAsset("ShadowMask", &LightMapInfo::ShadowMask)
        .Add("TerrainRendererInfo", &LightMapInfo::TerrainRendererInfo, RendererInfo::Fields())
        .Add("RendererInfos", &LightMapInfo::RendererInfos, RendererInfo::Fields())
        .Add("GoShowList", &LightMapInfo::GoShowList);
}

} // namespace Corvane
