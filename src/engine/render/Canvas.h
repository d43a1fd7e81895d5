#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>

namespace Engine {

// The root of a UI tree, drawn as one item among the renderers by its sorting layer and order. A
// canvas inside another one draws with its parent's order unless it overrides the sorting.
class Canvas final : public Behaviour {
    ENGINE_COMPONENT(Canvas)
public:
    Canvas() = default;

    bool overrideSorting() const noexcept { return m_OverrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { m_OverrideSorting = overrideSorting; }
    const std::string& sortingLayerName() const noexcept { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }
    std::int32_t sortingOrder() const noexcept { return m_SortingOrder; }
    void SetSortingOrder(std::int32_t order) { m_SortingOrder = order; }

    // No canvas above it.
    bool isRootCanvas() const;
    // The outermost canvas above it, itself when there is none.
    Canvas* rootCanvas() const;
    // The canvas whose order this one draws with: itself when it is a root or overrides the
    // sorting, else that of the canvas above.
    const Canvas* SortingCanvas() const;

private:
    // The nearest canvas above this one's object, or null.
    Canvas* ParentCanvas() const;

    bool m_OverrideSorting = false;
    std::string m_SortingLayerName = Renderer::kDefaultSortingLayer;
    std::int32_t m_SortingOrder = 0;
};

} // namespace Engine
