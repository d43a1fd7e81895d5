#pragma once

namespace Testing {

// Puts every static registry of the engine and the framework back to its first state, as a process
// that has loaded nothing. Tests run it around each case; benchmarks between runs.
void ResetAllStatics();

} // namespace Testing
