#pragma once

#include <memory>
#include <typeinfo>

namespace Corvane::Utils {

// The reset hooks of every SingleInstance<T> that has been created, so tests can start without them.
class SingleInstanceRegistry {
public:
    using Reset = void (*)();

    // Idempotent; called by each singleton type when it creates its instance.
    static void Add(Reset reset);
    // The stored instance of one singleton type. There is one slot per type for the process, whichever
    // library asks, so a library loaded at run time sees the host's instance. A slot, once made, stays.
    static std::shared_ptr<void>& Slot(const std::type_info& type);
    // Drops every singleton instance without releasing it (OnRelease does not run).
    static void ResetForTests();
};

} // namespace Corvane::Utils
