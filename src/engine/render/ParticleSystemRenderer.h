#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

// Draws a particle system's particles.
class ParticleSystemRenderer final : public Renderer {
    ENGINE_COMPONENT(ParticleSystemRenderer)
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer& other) = default;
};

} // namespace Engine
