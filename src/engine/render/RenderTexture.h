#pragma once

#include "engine/render/RenderTextureFormat.h"
#include "engine/scene/Object.h"

namespace Engine {

// A texture a camera draws into. Its device resources exist between Create and Release; the object
// itself outlives them and can be created again. Headless: only the description and the state are
// kept, with a count of releases that did free something.
class RenderTexture final : public Object {
    ENGINE_OBJECT(RenderTexture)
public:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int width() const noexcept { return m_Width; }
    int height() const noexcept { return m_Height; }
    // Bits of the depth buffer.
    int depth() const noexcept { return m_Depth; }
    RenderTextureFormat format() const noexcept { return m_Format; }

    bool IsCreated() const noexcept { return m_Created; }
    // Answers whether the resources exist afterwards.
    bool Create();
    // Frees the resources, if any; the object stays usable.
    void Release();
    int ReleaseCount() const noexcept { return m_ReleaseCount; }
    // While set, Release raises InvalidOperationException, as a lost device would.
    void SetReleaseFailsForTests(bool fails) noexcept { m_ReleaseFails = fails; }

private:
    int m_Width;
    int m_Height;
    int m_Depth;
    RenderTextureFormat m_Format;
    bool m_Created = false;
    int m_ReleaseCount = 0;
    bool m_ReleaseFails = false;
};

} // namespace Engine
