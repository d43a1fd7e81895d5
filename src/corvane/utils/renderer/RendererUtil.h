#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <string>

namespace Corvane::Utils {

// Puts the drawn parts of an object tree (sprite renderers, particle-system renderers, canvases,
// inactive objects included) into a sorting layer and order. A null tree raises
// NullReferenceException.
class RendererUtil {
public:
    // Every object of the tree, parent before children.
    static void SetAllLayer(Engine::Transform* t, int layer);
    // Sprites, then particles, then canvases: all in layerName at sortOrder, or shifted by sortOrder
    // with keepChange.
    static void SetRendererSort(Engine::GameObject* g, const std::string& layerName, std::int32_t sortOrder,
                                bool keepChange = false);
    // Stacks the parts one above the other from sortOrder: sprites in list order, enabled particle
    // renderers from the last to the first, then canvases; an object's RenderSortingAddition shifts
    // its part. Answers how many order slots above sortOrder were used.
    static std::int32_t SetRendererSortAutoIncrement(Engine::GameObject* g, const std::string& layerName,
                                                     std::int32_t sortOrder = 0);
};

} // namespace Corvane::Utils
