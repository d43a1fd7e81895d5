#pragma once

#include "engine/base/Type.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ObjRef.h"

#include <cstdint>

namespace Engine {
class FieldTable;
} // namespace Engine

namespace Corvane {

// Where one renderer's baked light sits in the light maps. A record for the game logic; nothing in
// the framework reads it.
struct RendererInfo {
    ENGINE_TYPE(RendererInfo)

    Engine::ObjRef<Engine::Renderer> renderer;
    std::int32_t LightmapIndex = 0;
    // Scale in x and y, offset in z and w.
    Engine::Vector4 LightmapOffsetScale;

    // Every field; renderer is an object path.
    static Engine::FieldTable Fields();
};

} // namespace Corvane
