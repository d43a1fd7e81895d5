#pragma once

namespace Corvane {

// Which side of the design resolution the canvas keeps: MATCH_HEIGHT its height, MATCH_WIDTH its width.
enum class AdapterMatchMode : int {
    MATCH_HEIGHT = 0,
    MATCH_WIDTH = 1,
};

} // namespace Corvane
