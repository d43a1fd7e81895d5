/*
 * Keeps types in the order added, with a second index by full name.
 */
#include "engine/base/Assembly.h"

namespace Engine {

bool Assembly::Add(const Type& type) {
    // emplace keeps the first entry, so a duplicate name leaves both containers unchanged.
    if (!m_ByName.emplace(type.FullName(), &type).second) {
        return false;
    }
    m_Types.push_back(&type);
    return true;
}

const Type* Assembly::GetType(const std::string& fullName) const {
    const auto it = m_ByName.find(fullName);
    return it == m_ByName.end() ? nullptr : it->second;
}

} // namespace Engine
