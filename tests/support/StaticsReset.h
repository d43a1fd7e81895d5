#pragma once

namespace Testing {

// Puts every static registry of the libraries the program links back to its first state, as a
// process that has loaded nothing: the engine's, and the lists of the layers above that it links.
// Tests run it around each case; benchmarks between runs.
void ResetAllStatics();

} // namespace Testing
