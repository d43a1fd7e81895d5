/*
 * Defines Canvas's engine type, with Behaviour as its base.
 */
#include "engine/render/Canvas.h"

#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_TYPE(Canvas, Type::Class<Canvas>("Engine", "Canvas").Base<Behaviour>().Creates<Component>())

} // namespace Engine
