#pragma once

#include "engine/scene/Object.h"

#include <string>

namespace Engine {

// A scene's baked light probes. Nothing here lights anything: the set is an asset with a name, for
// the records that name one.
class LightProbes final : public Object {
    ENGINE_OBJECT(LightProbes)
public:
    explicit LightProbes(std::string name) : Object(std::move(name)) {}
};

} // namespace Engine
