#pragma once

namespace Launcher {

// The launcher's reset list: its static state back to the first, added to the engine's
// StaticsRegistry when the library loads.
class LauncherStatics {
public:
    static void ResetForTests();
};

} // namespace Launcher
