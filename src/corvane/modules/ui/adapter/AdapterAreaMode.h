#pragma once

namespace Corvane {

// Which area an edge takes its width from.
enum class AdapterAreaMode : int {
    SAFE_AREA = 0,
    UI_AREA = 1,
    UI_THREAD_AREA = 2,
};

} // namespace Corvane
