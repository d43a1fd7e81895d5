#pragma once

#include "engine/android/NativeObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A handle on a native object. Calls take text arguments; each answer must be of the kind asked
// for, else AndroidJavaException, as a call with the wrong signature fails on a device. A handle on
// a null object raises NullReferenceException on every call.
class AndroidJavaObject {
public:
    explicit AndroidJavaObject(std::shared_ptr<NativeObject> object) : m_Object(std::move(object)) {}

    bool IsNull() const noexcept { return m_Object == nullptr; }

    void Call(std::string_view operation, const std::vector<std::string>& args = {}) const;
    bool CallBool(std::string_view operation, const std::vector<std::string>& args = {}) const;
    std::int32_t CallInt(std::string_view operation, const std::vector<std::string>& args = {}) const;
    std::string CallText(std::string_view operation, const std::vector<std::string>& args = {}) const;

private:
    template <class R>
    R CallAs(std::string_view operation, const std::vector<std::string>& args, std::string_view kind) const;

    std::shared_ptr<NativeObject> m_Object;
};

} // namespace Engine
