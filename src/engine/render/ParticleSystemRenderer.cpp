/*
 * Registers the particle renderer's type with Renderer as its base and a Component factory.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_TYPE(
    ParticleSystemRenderer,
    Type::Class<ParticleSystemRenderer>("Engine", "ParticleSystemRenderer").Base<Renderer>().Creates<Component>())

} // namespace Engine
