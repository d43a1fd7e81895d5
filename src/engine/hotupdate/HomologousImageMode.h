#pragma once

namespace Engine::HotUpdate {

// How a metadata image relates to the ahead-of-time build it describes. Both are accepted and recorded;
// the values are the ones the start-up loader passes.
enum class HomologousImageMode {
    Consistent = 0, // the image is exactly the assembly the build was made from
    SuperSet = 1,   // the image may hold more than the build kept
};

} // namespace Engine::HotUpdate
