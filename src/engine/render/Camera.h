#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace Engine {

// A view of the scene. Headless: only where it draws is kept, the screen (null) or a texture.
class Camera final : public Behaviour {
    ENGINE_COMPONENT(Camera)
public:
    Camera() = default;

    const std::shared_ptr<RenderTexture>& targetTexture() const noexcept { return m_TargetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_TargetTexture = std::move(texture); }

private:
    std::shared_ptr<RenderTexture> m_TargetTexture;
};

} // namespace Engine
