#pragma once

namespace Corvane {

// The window layers from the bottom up. A window keeps its layer as an int, and any int is a layer.
enum class UILayer : int {
    Bottom = 0,
    UI = 1,
    Top = 2,
    Tips = 3,
    System = 4,
};

} // namespace Corvane
