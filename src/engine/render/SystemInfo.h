#pragma once

#include "engine/render/RenderTextureFormat.h"

#include <set>

namespace Engine {

// What the device can do. Headless: the supported render-texture formats are a set that tests and
// the player choose; every format is supported until one is chosen.
class SystemInfo {
public:
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);

    static void SetSupportedRenderTextureFormatsForTests(std::set<RenderTextureFormat> formats);
    static void ResetForTests();
};

} // namespace Engine
