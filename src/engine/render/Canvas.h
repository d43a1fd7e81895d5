#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>

namespace Engine {

// The root of a UI tree, drawn as one item among the renderers by its sorting layer and order.
class Canvas final : public Behaviour {
    ENGINE_COMPONENT(Canvas)
public:
    Canvas() = default;

    const std::string& sortingLayerName() const noexcept { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }
    std::int32_t sortingOrder() const noexcept { return m_SortingOrder; }
    void SetSortingOrder(std::int32_t order) { m_SortingOrder = order; }

private:
    std::string m_SortingLayerName = Renderer::kDefaultSortingLayer;
    std::int32_t m_SortingOrder = 0;
};

} // namespace Engine
