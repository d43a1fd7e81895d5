/*
 * Joins a type's dotted name once, at construction, and answers ancestry by a depth-first walk
 * through the base records, which are compared by address.
 */
#include "engine/base/Type.h"

namespace Engine {

Type::Type(TypeKind kind, std::string ns, std::string name, std::type_index index)
    : m_Namespace(std::move(ns)), m_Name(std::move(name)), m_Kind(kind), m_Index(index) {
    // An empty namespace adds no leading dot.
    m_FullName = m_Namespace.empty() ? m_Name : m_Namespace + "." + m_Name;
}

bool Type::IsSubclassOf(const Type& other) const {
    if (this == &other) {
        return true;
    }
    for (const Type* base : m_Bases) {
        if (base->IsSubclassOf(other)) {
            return true;
        }
    }
    return false;
}

} // namespace Engine
