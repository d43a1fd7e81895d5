#pragma once

#include "engine/scene/Object.h"

#include <string>

namespace Engine {

// How a surface is drawn. Nothing here draws: a material is an asset with a name, for the records
// that name one (a skybox).
class Material final : public Object {
    ENGINE_OBJECT(Material)
public:
    explicit Material(std::string name) : Object(std::move(name)) {}
};

} // namespace Engine
