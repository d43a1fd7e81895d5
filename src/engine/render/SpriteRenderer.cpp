#include "engine/render/SpriteRenderer.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(SpriteRenderer, "Engine", Renderer)

} // namespace Engine
