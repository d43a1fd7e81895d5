#include "engine/render/LightProbes.h"

namespace Engine {

ENGINE_DEFINE_TYPE(LightProbes, Type::Class<LightProbes>("Engine", "LightProbes").Base<Object>())

} // namespace Engine
