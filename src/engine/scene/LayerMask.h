#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// The names of the 32 scene layers. The built-in names are fixed: "Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4 and "UI" 5; the others have no name.
class LayerMask {
public:
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name or outside 0..31.
    static std::string LayerToName(int layer);
    // The bits of the named layers; names no layer has add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr bool Contains(std::uint32_t mask, int layer) {
        return layer >= 0 && layer < 32 && (mask & (std::uint32_t{1} << layer)) != 0;
    }
};

} // namespace Engine
