/*
 * Describes TextLabel to the type system as a Behaviour, with its text in the field table as
 * "m_Text".
 */
#include "engine/ui/TextLabel.h"

#include "engine/scene/FieldTable.h"

namespace Engine::UI {

ENGINE_DEFINE_TYPE(TextLabel, Type::Class<TextLabel>("Engine.UI", "TextLabel")
                                  .Base<Behaviour>()
                                  .Creates<Component>()
                                  .Attribute(FieldTable::For<TextLabel>().Add("m_Text", &TextLabel::m_Text)))

} // namespace Engine::UI
