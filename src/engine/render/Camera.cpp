#include "engine/render/Camera.h"

#include "engine/loop/Screen.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_TYPE(Camera, Type::Class<Camera>("Engine", "Camera")
                               .Base<Behaviour>()
                               .Creates<Component>()
                               .Attribute(FieldTable::For<Camera>()
                                              .Add("m_Orthographic", &Camera::m_Orthographic)
                                              .Add("m_OrthographicSize", &Camera::m_OrthographicSize)
                                              .Add("m_CullingMask", &Camera::m_CullingMask)))

float Camera::aspect() const {
    if (m_Aspect) {
        return *m_Aspect;
    }
    const int width = m_TargetTexture ? m_TargetTexture->width() : Screen::width();
    const int height = m_TargetTexture ? m_TargetTexture->height() : Screen::height();
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

std::uint32_t Camera::VisibleLayers() {
    const auto cameras = FindObjectsOfType<Camera>();
    if (cameras.empty()) {
        return ~std::uint32_t{0};
    }
    std::uint32_t layers = 0;
    for (const Camera* camera : cameras) {
        if (camera->Enabled()) {
            layers |= camera->cullingMask();
        }
    }
    return layers;
}

} // namespace Engine
