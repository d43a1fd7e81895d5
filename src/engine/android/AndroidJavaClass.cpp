/*
 * Opens a registered native class by name, counts the handle as open while it lives, and forwards
 * static calls and field reads to the object found. The shared pointer keeps that object usable
 * even if the registry drops or replaces the class meanwhile.
 */
#include "engine/android/AndroidJavaClass.h"

#include "engine/android/AndroidJavaException.h"
#include "engine/android/NativeClassRegistry.h"

namespace Engine {

AndroidJavaClass::AndroidJavaClass(std::string_view className) : m_Class(NativeClassRegistry::Find(className)) {
    if (m_Class == nullptr) {
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + std::string(className));
    }
    // Counted only after the check, because a constructor that throws never gets its destructor
    // run to take the count back.
    NativeClassRegistry::AddOpenHandle(m_Class->ClassName(), 1);
}

AndroidJavaClass::~AndroidJavaClass() {
    NativeClassRegistry::AddOpenHandle(m_Class->ClassName(), -1);
}

void AndroidJavaClass::CallStatic(std::string_view operation, const std::vector<std::string>& args) const {
    m_Class->Invoke(operation, args);
}

AndroidJavaObject AndroidJavaClass::GetStaticObject(std::string_view field) const {
    NativeValue value = m_Class->ReadField(field);
    // ReadField returned a copy, so moving the pointer out of it leaves the field intact.
    if (auto* object = std::get_if<std::shared_ptr<NativeObject>>(&value)) {
        return AndroidJavaObject(std::move(*object));
    }
    if (std::holds_alternative<std::monostate>(value)) {
        return AndroidJavaObject(nullptr);
    }
    throw AndroidJavaException("java.lang.NoSuchFieldError: static field '" + std::string(field) + "' in class " +
                               m_Class->ClassName() + " holds no object");
}

} // namespace Engine
