#include "engine/render/Material.h"

namespace Engine {

ENGINE_DEFINE_TYPE(Material, Type::Class<Material>("Engine", "Material").Base<Object>())

} // namespace Engine
