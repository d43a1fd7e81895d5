#include "engine/render/ParticleSystemRenderer.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(ParticleSystemRenderer, "Engine", Renderer)

} // namespace Engine
