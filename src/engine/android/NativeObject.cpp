/*
 * Dispatches operations and field reads by name on a simulated object. Define and SetField fill
 * the two maps and return the object, so that they can be chained. Invoke logs, looks up and then
 * runs the operation, while ReadField only looks up and logs nothing.
 */
#include "engine/android/NativeObject.h"

#include "engine/android/AndroidJavaException.h"
#include "engine/android/NativeClassRegistry.h"

namespace Engine {

NativeObject& NativeObject::Define(std::string name, Operation operation) {
    // An empty Operation is accepted here and raises std::bad_function_call only when it is
    // invoked.
    m_Operations[std::move(name)] = std::move(operation);
    return *this;
}

NativeObject& NativeObject::SetField(std::string name, NativeValue value) {
    m_Fields[std::move(name)] = std::move(value);
    return *this;
}

NativeValue NativeObject::Invoke(std::string_view name, const std::vector<std::string>& args) {
    NativeClassRegistry::RecordCall({m_ClassName, std::string(name), args});
    const auto it = m_Operations.find(name);
    if (it == m_Operations.end()) {
        throw AndroidJavaException("java.lang.NoSuchMethodError: no method '" + std::string(name) + "' in class " +
                                   m_ClassName);
    }
    // A copy, so that an operation may redefine itself while it runs.
    const Operation operation = it->second;
    return operation(args);
}

NativeValue NativeObject::ReadField(std::string_view name) const {
    const auto it = m_Fields.find(name);
    if (it == m_Fields.end()) {
        throw AndroidJavaException("java.lang.NoSuchFieldError: no static field '" + std::string(name) + "' in class " +
                                   m_ClassName);
    }
    // Returned by value; for an object that copies the shared pointer, so caller and field share
    // one object.
    return it->second;
}

} // namespace Engine
