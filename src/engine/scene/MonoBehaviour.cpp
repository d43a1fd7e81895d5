#include "engine/scene/MonoBehaviour.h"

namespace Engine {

ENGINE_DEFINE_TYPE(MonoBehaviour, Type::Class<MonoBehaviour>("Engine", "MonoBehaviour").Base<Behaviour>())

} // namespace Engine
