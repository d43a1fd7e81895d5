#pragma once

namespace Corvane {

// The screen edge an edge strip grows towards.
enum class AdapterEdgeMode : int {
    TOP = 0,
    BOTTOM = 1,
};

} // namespace Corvane
