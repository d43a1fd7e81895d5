/*
 * Registers Renderer's type under Component, without a factory of its own.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_TYPE(Renderer, Type::Class<Renderer>("Engine", "Renderer").Base<Component>())

} // namespace Engine
