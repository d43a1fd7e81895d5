#pragma once

#include "corvane/modules/res/RendererInfo.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/render/AmbientMode.h"
#include "engine/render/FogMode.h"
#include "engine/render/LightProbes.h"
#include "engine/render/LightmapsMode.h"
#include "engine/render/Material.h"
#include "engine/scene/ObjRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane {

// One scene's baked lighting, fog, ambient and reflection settings, as a light-map asset lists them.
// A record for the game logic; nothing in the framework reads it.
class LightMapInfo {
    ENGINE_TYPE(LightMapInfo)

public:
    std::string Title;
    Engine::ObjRef<Engine::Material> Skybox;
    Engine::LightmapsMode Mode = Engine::LightmapsMode::NonDirectional;
    Engine::ObjRef<Engine::LightProbes> Probes;
    Engine::ObjRef<Engine::Texture2D> ReflectionProbeTex;
    Engine::Color AmbientColor;
    Engine::AmbientMode AmbientMode = Engine::AmbientMode::Skybox;
    Engine::Color SkyColor;
    Engine::Color EquatorColor;
    Engine::Color GroundColor;
    bool UseFog = false;
    Engine::Color FogColor;
    Engine::FogMode FogMode = Engine::FogMode::Linear;
    float FogDensity = 0;
    float LinearFogStartDistance = 0;
    float LinearFogEndDistance = 300;
    float ReflectionIntensity = 0;
    std::int32_t ReflectionBounces = 0;
    std::vector<Engine::ObjRef<Engine::Texture2D>> LightmapsColor;
    std::vector<Engine::ObjRef<Engine::Texture2D>> LightmapsDir;
    std::vector<Engine::ObjRef<Engine::Texture2D>> ShadowMask;
    RendererInfo TerrainRendererInfo;
    std::vector<RendererInfo> RendererInfos;
    std::vector<std::string> GoShowList;

    // Every field, in order. Assets (skybox, probes, textures) are content paths.
    static Engine::FieldTable Fields();
};

} // namespace Corvane
