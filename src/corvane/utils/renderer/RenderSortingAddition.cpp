/*
 * Registers the component with the engine's type system and lists its fields by name in a field
 * table. It has no behaviour of its own; RendererUtil reads the values while it stacks parts.
 */
#include "corvane/utils/renderer/RenderSortingAddition.h"

#include "engine/scene/FieldTable.h"

namespace Corvane::Utils {

ENGINE_DEFINE_TYPE(RenderSortingAddition,
                   Engine::Type::Class<RenderSortingAddition>("Corvane.Utils", "RenderSortingAddition")
                       .Base<Engine::MonoBehaviour>()
                       .Creates<Engine::Component>()
                       .Attribute(Engine::FieldTable::For<RenderSortingAddition>()
                                      .Add("IsOverride", &RenderSortingAddition::IsOverride)
                                      .Add("SortOrderAddition", &RenderSortingAddition::SortOrderAddition)))

} // namespace Corvane::Utils
