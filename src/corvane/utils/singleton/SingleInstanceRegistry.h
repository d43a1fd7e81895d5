#pragma once

namespace Corvane::Utils {

// The reset hooks of every SingleInstance<T> that has been created, so tests can start without them.
class SingleInstanceRegistry {
public:
    using Reset = void (*)();

    // Idempotent; called by each singleton type when it creates its instance.
    static void Add(Reset reset);
    // Drops every singleton instance without releasing it (OnRelease does not run).
    static void ResetForTests();
};

} // namespace Corvane::Utils
