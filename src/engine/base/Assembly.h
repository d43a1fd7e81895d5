#pragma once

#include "engine/base/Type.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// A named table of types. The framework fills its own with an explicit registration function;
// a library loaded at run time hands over its table through its entry point.
class Assembly {
public:
    explicit Assembly(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const noexcept { return m_Name; }

    // Adding a type whose full name is already listed replaces nothing and answers false.
    bool Add(const Type& type);
    // This assembly's type of that full name, or null; other assemblies are never searched.
    const Type* GetType(const std::string& fullName) const;
    const std::vector<const Type*>& GetTypes() const noexcept { return m_Types; }

private:
    std::string m_Name;
    std::vector<const Type*> m_Types;
    std::unordered_map<std::string, const Type*> m_ByName;
};

} // namespace Engine
