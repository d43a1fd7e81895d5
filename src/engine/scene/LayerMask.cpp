/*
 * Translates between layer names and numbers by a linear search of one small fixed table, and
 * builds bit masks on top of the name lookup.
 */
#include "engine/scene/LayerMask.h"

#include <array>
#include <utility>

namespace Engine {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 5> kNames{{
    {0, "Default"},
    {1, "TransparentFX"},
    {LayerMask::kIgnoreRaycast, "Ignore Raycast"},
    {4, "Water"},
    {LayerMask::kUI, "UI"},
}};

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [layer, layerName] : kNames) {
        if (layerName == name) {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [number, layerName] : kNames) {
        if (number == layer) {
            return std::string(layerName);
        }
    }
    return {};
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (const std::string_view name : names) {
        if (const int layer = NameToLayer(name); layer >= 0) {
            // Default and Water give 1 | 16 = 17; a repeated name sets the same bit again and
            // changes nothing.
            mask |= std::uint32_t{1} << layer;
        }
    }
    return mask;
}

} // namespace Engine
