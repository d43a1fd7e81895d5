#pragma once

#include "engine/base/Type.h"

namespace Corvane {

// A module that is updated once per frame with the scaled and the unscaled frame time in seconds.
class IUpdateModule {
    ENGINE_TYPE(IUpdateModule)

public:
    virtual ~IUpdateModule() = default;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
};

} // namespace Corvane
