/*
 * Registers the component type with the engine and ties the names of its two fields to their
 * members.
 */
#include "corvane/utils/renderer/RenderSortingAddition.h"

#include "engine/scene/ComponentType.h"

namespace Corvane::Utils {

ENGINE_DEFINE_COMPONENT(RenderSortingAddition, "Corvane.Utils", Engine::MonoBehaviour,
                        .Add("IsOverride", &RenderSortingAddition::IsOverride)
                            .Add("SortOrderAddition", &RenderSortingAddition::SortOrderAddition))

} // namespace Corvane::Utils
