#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class NativeObject;

// A value crossing the native bridge: nothing (a void answer or a null object), a boolean, a 32-bit
// integer, a text or a native object.
using NativeValue = std::variant<std::monostate, bool, std::int32_t, std::string, std::shared_ptr<NativeObject>>;

// A simulated native object, or the static side of a native class: named operations taking text
// arguments and named fields. Operations run on the caller's thread; objects are main-thread only.
class NativeObject {
public:
    using Operation = std::function<NativeValue(const std::vector<std::string>& args)>;

    explicit NativeObject(std::string className) : m_ClassName(std::move(className)) {}

    const std::string& ClassName() const noexcept { return m_ClassName; }

    // Replaces an operation or field of the same name.
    NativeObject& Define(std::string name, Operation operation);
    NativeObject& SetField(std::string name, NativeValue value);

    // Raise AndroidJavaException ("java.lang.NoSuchMethodError" / "java.lang.NoSuchFieldError") for a
    // name that is not there. Every call is written to NativeClassRegistry's call log first.
    NativeValue Invoke(std::string_view name, const std::vector<std::string>& args);
    NativeValue ReadField(std::string_view name) const;

private:
    std::string m_ClassName;
    std::map<std::string, Operation, std::less<>> m_Operations;
    std::map<std::string, NativeValue, std::less<>> m_Fields;
};

} // namespace Engine
