/*
 * Registers ScriptableObject with the type system as deriving from Object.
 */
#include "engine/assets/ScriptableObject.h"

namespace Engine {

ENGINE_DEFINE_TYPE(ScriptableObject, Type::Class<ScriptableObject>("Engine", "ScriptableObject").Base<Object>())

} // namespace Engine
