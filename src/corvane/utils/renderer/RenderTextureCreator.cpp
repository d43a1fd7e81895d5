/*
 * Finds a render texture format that the device supports and builds textures in it, either new
 * ones or a replacement for one in an unsupported format. Both building methods rely on the same
 * search through kFallbackFormats, so a change to that list or its order affects both.
 */
#include "corvane/utils/renderer/RenderTextureCreator.h"

#include "corvane/utils/Utility.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/render/SystemInfo.h"

#include <algorithm>

namespace Corvane::Utils {

using Engine::RenderTextureFormat;

RenderTextureFormat RenderTextureCreator::GetSupportedRenderTextureFormat() {
    const auto found = std::ranges::find_if(kFallbackFormats, &Engine::SystemInfo::SupportsRenderTextureFormat);
    // ARGB32 is the first candidate as well as the last resort, so this result alone does not
    // prove that the device supports it.
    return found != kFallbackFormats.end() ? *found : RenderTextureFormat::ARGB32;
}

std::shared_ptr<Engine::RenderTexture> RenderTextureCreator::CreateSupportRenderTexture(int width, int height,
                                                                                        int depth) {
    auto texture = std::make_shared<Engine::RenderTexture>(width, height, depth, GetSupportedRenderTextureFormat());
    texture->Create();
    return texture;
}

std::shared_ptr<Engine::RenderTexture>
RenderTextureCreator::GetSupportRenderTexture(const std::shared_ptr<Engine::RenderTexture>& rt) {
    Engine::ThrowIfNull(rt);
    if (Engine::SystemInfo::SupportsRenderTextureFormat(rt->format())) {
        return rt;
    }
    const RenderTextureFormat format = GetSupportedRenderTextureFormat();
    if (format == RenderTextureFormat::ARGB32) {
        // Also when ARGB32 is supported and only rt's own format is not: the text was always this.
        Engine::Console::LogWarning("Default format not supported!");
    } else {
        Engine::Console::Log(*Utility::Text::Format("Using format: {0}", format));
    }
    rt->Release();
    // rt is still a live object after its release, so its size and depth can be read. Unlike
    // CreateSupportRenderTexture, this does not call Create on the new texture.
    return std::make_shared<Engine::RenderTexture>(rt->width(), rt->height(), rt->depth(), format);
}

} // namespace Corvane::Utils
