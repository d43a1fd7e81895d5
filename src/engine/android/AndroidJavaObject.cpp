/*
 * Turns the untyped NativeValue answer of an operation into the C++ type the caller asked for. The
 * typed calls share CallAs, which checks the handle, invokes the operation and then checks the
 * kind of answer; Call leaves out the last check.
 */
#include "engine/android/AndroidJavaObject.h"

#include "engine/android/AndroidJavaException.h"
#include "engine/base/Exception.h"

namespace Engine {

// Defined here rather than in the header because only the three typed wrappers below instantiate
// it. R must be one of NativeValue's alternatives, or get_if does not compile.
template <class R>
R AndroidJavaObject::CallAs(std::string_view operation, const std::vector<std::string>& args,
                            std::string_view kind) const {
    if (m_Object == nullptr) {
        throw NullReferenceException("A native call on a null object: " + std::string(operation));
    }
    NativeValue answer = m_Object->Invoke(operation, args);
    // The operation has already run and been logged when a mismatch is found. Nothing is
    // converted: an int answer of 1 asked for through CallBool raises.
    if (auto* value = std::get_if<R>(&answer)) {
        return std::move(*value);
    }
    throw AndroidJavaException("java.lang.NoSuchMethodError: '" + std::string(operation) + "' in class " +
                               m_Object->ClassName() + " does not return " + std::string(kind));
}

void AndroidJavaObject::Call(std::string_view operation, const std::vector<std::string>& args) const {
    if (m_Object == nullptr) {
        throw NullReferenceException("A native call on a null object: " + std::string(operation));
    }
    // A void call reads no answer, so any answer will do.
    m_Object->Invoke(operation, args);
}

bool AndroidJavaObject::CallBool(std::string_view operation, const std::vector<std::string>& args) const {
    return CallAs<bool>(operation, args, "boolean");
}

std::int32_t AndroidJavaObject::CallInt(std::string_view operation, const std::vector<std::string>& args) const {
    return CallAs<std::int32_t>(operation, args, "int");
}

std::string AndroidJavaObject::CallText(std::string_view operation, const std::vector<std::string>& args) const {
    return CallAs<std::string>(operation, args, "String");
}

} // namespace Engine
