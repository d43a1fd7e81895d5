#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/GameObject.h"

namespace Engine::UI {

ENGINE_DEFINE_TYPE(
    GraphicRaycaster,
    Type::Class<GraphicRaycaster>("Engine.UI", "GraphicRaycaster").Base<Behaviour>().Creates<Component>())

} // namespace Engine::UI
