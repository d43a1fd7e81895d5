#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTextureFormat.h"

#include <array>
#include <memory>

namespace Corvane::Utils {

// Render textures in a format the device can draw into.
class RenderTextureCreator {
public:
    // Tried in this order.
    static constexpr std::array<Engine::RenderTextureFormat, 4> kFallbackFormats{
        Engine::RenderTextureFormat::ARGB32, Engine::RenderTextureFormat::Depth, Engine::RenderTextureFormat::ARGBHalf,
        Engine::RenderTextureFormat::RGB565};

    // The first supported format of the fallback list; ARGB32 when none is.
    static Engine::RenderTextureFormat GetSupportedRenderTextureFormat();
    // Created on the device at once.
    static std::shared_ptr<Engine::RenderTexture> CreateSupportRenderTexture(int width, int height, int depth);
    // rt itself when its format is supported; otherwise rt's resources are released and a texture of
    // the same size and depth in a supported format takes its place. NullReferenceException for null.
    static std::shared_ptr<Engine::RenderTexture>
    GetSupportRenderTexture(const std::shared_ptr<Engine::RenderTexture>& rt);
};

} // namespace Corvane::Utils
