#pragma once

#include "engine/base/Type.h"

namespace Corvane {

// A framework service. The module system creates it on first request, keeps it in priority order
// (higher first) and shuts it down in reverse order.
class Module {
    ENGINE_TYPE(Module)

public:
    virtual ~Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    virtual int Priority() const { return 0; }
    // Called right after the module has been listed.
    virtual void OnInit() = 0;
    virtual void Shutdown() = 0;

protected:
    Module() = default;
};

} // namespace Corvane
