/*
 * Maps full type names to component types in one registry guarded by a mutex. It stores pointers,
 * so a registered Type must outlive its use here.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

#include <map>
#include <mutex>
#include <string>

namespace Engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, const Type*, std::less<>> types;
};

Registry& State() {
    static Registry registry;
    return registry;
}

} // namespace

int ComponentRegistry::Register(const Assembly& assembly) {
    int added = 0;
    for (const Type* type : assembly.GetTypes()) {
        // The lock is taken inside each call; holding it around this loop would lock the same
        // mutex twice.
        if (Register(*type)) {
            ++added;
        }
    }
    return added;
}

bool ComponentRegistry::Register(const Type& type) {
    if (!type.CanCreateAs<Component>()) {
        return false;
    }
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    // emplace leaves an existing entry alone and answers false in second.
    return registry.types.emplace(type.FullName(), &type).second;
}

const Type* ComponentRegistry::Find(std::string_view fullName) {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.types.find(fullName);
    return it == registry.types.end() ? nullptr : it->second;
}

} // namespace Engine
