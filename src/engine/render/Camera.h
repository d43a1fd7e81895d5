#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {

// A view of the scene: where it draws (the screen, or a texture), which layers it sees, and its
// orthographic half-height. The aspect follows the screen unless set.
class Camera final : public Behaviour {
    ENGINE_COMPONENT(Camera)
public:
    Camera() = default;

    const std::shared_ptr<RenderTexture>& targetTexture() const noexcept { return m_TargetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_TargetTexture = std::move(texture); }

    bool orthographic() const noexcept { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    float orthographicSize() const noexcept { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    // One bit per scene layer.
    std::uint32_t cullingMask() const noexcept { return static_cast<std::uint32_t>(m_CullingMask); }
    void SetCullingMask(std::uint32_t mask) { m_CullingMask = static_cast<std::int32_t>(mask); }
    // Width over height: the set value, or the target's (the screen's when it draws there); 1 for a
    // target without height.
    float aspect() const;
    void SetAspect(float aspect) { m_Aspect = aspect; }
    void ResetAspect() { m_Aspect.reset(); }

    // The union of the culling masks of the active cameras in the loaded scenes; every layer when
    // there is none.
    static std::uint32_t VisibleLayers();

private:
    std::shared_ptr<RenderTexture> m_TargetTexture;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5;
    // Kept signed so a scene file can write -1 for every layer.
    std::int32_t m_CullingMask = -1;
    std::optional<float> m_Aspect;
};

} // namespace Engine
