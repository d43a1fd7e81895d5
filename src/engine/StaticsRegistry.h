#pragma once

namespace Engine {

// The reset of every static registry of the libraries in the process, so that each test starts as a
// process that has loaded nothing. Each layer keeps its own list: the engine's is here, and each
// library above adds its own when it loads, the way each singleton adds its reset when it is created.
// A library's list names only its own statics, so a layer's tests need nothing of the layers above.
class StaticsRegistry {
public:
    using Reset = void (*)();

    // Idempotent. Called once by each library above the engine, as it loads.
    static void AddLayer(Reset reset);

    // Unfinished task frames go first: they may hold objects of any layer, and their waits sit in the
    // loop points. Then the layers, the last added first, so that each is reset while the layers it
    // stands on are still whole; the engine's own statics last.
    static void ResetForTests();
};

} // namespace Engine
