/*
 * Declares the sprite renderer, which takes its enabled flag and sorting from Renderer.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

// Draws a sprite.
class SpriteRenderer final : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;
};

} // namespace Engine
