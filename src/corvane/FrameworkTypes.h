#pragma once

#include "engine/base/Assembly.h"

namespace Corvane {

// The framework's own classes: what the module system finds modules in and what scene files may name.
// Filled by an explicit table, so nothing depends on static registration surviving the linker.
class FrameworkTypes {
public:
    static const Engine::Assembly& Assembly();

    // Tests list classes of their own as if they were the framework's; ResetForTests forgets them.
    static void AddForTests(const Engine::Type& type);
    static void ResetForTests();
};

} // namespace Corvane
