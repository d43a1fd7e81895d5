#include "engine/ui/Graphic.h"

#include "engine/scene/FieldTable.h"

namespace Engine::UI {

ENGINE_DEFINE_TYPE(Graphic, Type::Class<Graphic>("Engine.UI", "Graphic")
                                .Base<Behaviour>()
                                .Attribute(FieldTable::For<Graphic>()
                                               .Add("m_Color", &Graphic::m_Color)
                                               .Add("m_RaycastTarget", &Graphic::m_RaycastTarget)))

} // namespace Engine::UI
