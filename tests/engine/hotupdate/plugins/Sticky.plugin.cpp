#include "engine/hotupdate/AssemblyEntry.h"

// A refused library that the loader cannot let go of: it binds a unique symbol of its own, which marks
// it as never to be unloaded, and it is built without the export map that would make the symbol local.
__attribute__((visibility("default"))) inline int& UniqueCounter() {
    static int counter = 0;
    return counter;
}

extern "C" __attribute__((visibility("default"))) const Engine::HotUpdate::AssemblyEntry* CorvaneAssemblyEntry() {
    ++UniqueCounter();
    static const Engine::HotUpdate::AssemblyEntry entry{Engine::HotUpdate::kAbiVersion + 1, "Sticky", nullptr, 0};
    return &entry;
}
