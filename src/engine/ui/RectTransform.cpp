/*
 * Describes RectTransform to the type system as a Transform creatable as a component.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_TYPE(RectTransform,
                   Type::Class<RectTransform>("Engine", "RectTransform").Base<Transform>().Creates<Component>())

} // namespace Engine
