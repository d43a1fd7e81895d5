#pragma once

#include "engine/base/Delegate.h"

namespace Testing {

// A plugin type that hands out delegates made inside the plugin from plain callables, so a test can
// compare them with delegates made elsewhere.
class ICallableProbe {
public:
    virtual ~ICallableProbe() = default;
    virtual Engine::Action<> MakeCallable(int& calls) const = 0;
};

} // namespace Testing
