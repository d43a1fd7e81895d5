/*
 * Builds a plugin whose single assembly entry lists two distinct C++ classes under the same
 * namespace and name, Twice and Named.
 */
#include "engine/hotupdate/AssemblyEntry.h"

namespace DuplicateType {

class First {
    ENGINE_TYPE(First)
};
class Second {
    ENGINE_TYPE(Second)
};

ENGINE_DEFINE_TYPE(First, Engine::Type::Class<First>("Twice", "Named"))
ENGINE_DEFINE_TYPE(Second, Engine::Type::Class<Second>("Twice", "Named"))

} // namespace DuplicateType

ENGINE_ASSEMBLY_ENTRY("DuplicateType", &DuplicateType::First::StaticType(), &DuplicateType::Second::StaticType())
