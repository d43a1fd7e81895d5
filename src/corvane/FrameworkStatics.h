#pragma once

namespace Corvane {

// The framework's reset list: every static registry of this library back to its first state. The
// library adds it to the engine's StaticsRegistry when it loads; a new static registry of the
// framework adds its reset here.
class FrameworkStatics {
public:
    static void ResetForTests();
};

} // namespace Corvane
