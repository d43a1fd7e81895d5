/*
 * Tracks whether a render texture's resources exist and counts the releases that freed them.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Exception.h"

namespace Engine {

ENGINE_DEFINE_TYPE(RenderTexture, Type::Class<RenderTexture>("Engine", "RenderTexture").Base<Object>())

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : m_Width(width), m_Height(height), m_Depth(depth), m_Format(format) {}

bool RenderTexture::Create() {
    m_Created = true;
    return m_Created;
}

void RenderTexture::Release() {
    // Tested before any state changes, so a failed release leaves the texture created and
    // uncounted.
    if (m_ReleaseFails) {
        throw InvalidOperationException("The render texture's resources could not be released.");
    }
    if (m_Created) {
        m_Created = false;
        ++m_ReleaseCount;
    }
}

} // namespace Engine
