#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine {

// Something drawn for an object, placed among the others by its sorting layer, then by its order
// within the layer. Headless: a sorting layer is its name; nothing checks it against a list.
class Renderer : public Component {
    ENGINE_TYPE(Renderer)
public:
    bool Enabled() const noexcept { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

    const std::string& sortingLayerName() const noexcept { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }
    std::int32_t sortingOrder() const noexcept { return m_SortingOrder; }
    void SetSortingOrder(std::int32_t order) { m_SortingOrder = order; }

    static constexpr const char* kDefaultSortingLayer = "Default";

protected:
    Renderer() = default;
    Renderer(const Renderer& other) = default;

private:
    bool m_Enabled = true;
    std::string m_SortingLayerName = kDefaultSortingLayer;
    std::int32_t m_SortingOrder = 0;
};

} // namespace Engine
