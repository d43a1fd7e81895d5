#include "engine/hotupdate/AssemblyEntry.h"

// A library built against a later runtime: its entry point is sound but carries another ABI version.
extern "C" __attribute__((visibility("default"))) const Engine::HotUpdate::AssemblyEntry* CorvaneAssemblyEntry() {
    static const Engine::HotUpdate::AssemblyEntry entry{Engine::HotUpdate::kAbiVersion + 1, "WrongAbi", nullptr, 0};
    return &entry;
}
