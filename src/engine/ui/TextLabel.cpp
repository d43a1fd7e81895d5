/*
 * Registers the text label as a component type built on Graphic, and pairs its text and font size
 * members with the names they are looked up by.
 */
#include "engine/ui/TextLabel.h"

#include "engine/scene/FieldTable.h"

namespace Engine::UI {

ENGINE_DEFINE_TYPE(TextLabel, Type::Class<TextLabel>("Engine.UI", "TextLabel")
                                  .Base<Graphic>()
                                  .Creates<Component>()
                                  .Attribute(FieldTable::For<TextLabel>()
                                                 .Add("m_Text", &TextLabel::m_Text)
                                                 .Add("m_FontSize", &TextLabel::m_FontSize)))

} // namespace Engine::UI
