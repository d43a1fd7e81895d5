#pragma once

#include "engine/base/Assembly.h"
#include "engine/base/Type.h"

#include <string_view>

namespace Engine {

// The component types that scene and template files may name, by full name. The host lists the
// framework's and the launcher's tables, tests list theirs, a loaded library lists its own. The
// listing is wiring, kept for the whole run (test resets leave it alone).
class ComponentRegistry {
public:
    // Lists every type of the assembly that can be created as a component. Answers how many were new.
    static int Register(const Assembly& assembly);
    // False when that full name is listed already (the first listing stays) or the type cannot be
    // created as a component.
    static bool Register(const Type& type);
    static const Type* Find(std::string_view fullName);
};

} // namespace Engine
