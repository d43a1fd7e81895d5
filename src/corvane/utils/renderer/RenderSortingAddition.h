#pragma once

#include "engine/scene/MonoBehaviour.h"

#include <cstdint>

namespace Corvane::Utils {

// A per-object shift of the sorting order that RendererUtil::SetRendererSortAutoIncrement gives the
// renderer or canvas on the same object. Set in the editor.
class RenderSortingAddition final : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(RenderSortingAddition)
public:
    RenderSortingAddition() = default;
    RenderSortingAddition(const RenderSortingAddition& other) = default;

    bool IsOverride = false;
    std::int32_t SortOrderAddition = 0;
};

} // namespace Corvane::Utils
