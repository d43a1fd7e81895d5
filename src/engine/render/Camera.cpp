/*
 * Defines Camera's engine type, with Behaviour as its base.
 */
#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_TYPE(Camera, Type::Class<Camera>("Engine", "Camera").Base<Behaviour>().Creates<Component>())

} // namespace Engine
