#pragma once

#include "engine/scene/Object.h"

namespace Engine {

// A data asset: a plain record with editor-set fields, stored as a file of its own.
class ScriptableObject : public Object {
    ENGINE_TYPE(ScriptableObject)

protected:
    ScriptableObject() = default;
};

} // namespace Engine
