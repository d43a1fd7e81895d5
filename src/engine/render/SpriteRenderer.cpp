/*
 * Registers the sprite renderer's type with Renderer as base and a Component factory.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_TYPE(SpriteRenderer,
                   Type::Class<SpriteRenderer>("Engine", "SpriteRenderer").Base<Renderer>().Creates<Component>())

} // namespace Engine
