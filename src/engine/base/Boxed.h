#pragma once

#include "engine/base/Exception.h"
#include "engine/base/ToText.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// A value of any type, or null: what a C# object parameter carries (log messages, timer and
// routine arguments). It keeps the value's own type and its text form.
class Boxed {
public:
    Boxed() = default;
    Boxed(std::nullptr_t) {}
    Boxed(const char* text) {
        if (text != nullptr) {
            m_Value = std::make_shared<Holder<std::string>>(std::string(text));
        }
    }

    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, Boxed> && !std::is_same_v<std::decay_t<T>, std::nullptr_t> &&
             !std::is_convertible_v<T, const char*>) Boxed(T&& value)
        : m_Value(std::make_shared<Holder<std::decay_t<T>>>(std::forward<T>(value))) {}

    bool IsNull() const noexcept { return m_Value == nullptr; }
    explicit operator bool() const noexcept { return m_Value != nullptr; }

    // The type of the held value; typeid(std::nullptr_t) for null.
    std::type_index Type() const noexcept {
        return m_Value ? m_Value->Type() : std::type_index(typeid(std::nullptr_t));
    }

    template <class T>
    bool Is() const noexcept {
        return m_Value && m_Value->Type() == std::type_index(typeid(T));
    }

    // The value when it is exactly a T, else null.
    template <class T>
    const T* As() const noexcept {
        return Is<T>() ? &static_cast<const Holder<T>*>(m_Value.get())->value : nullptr;
    }

    // The value as T; InvalidCastException when it is null or another type.
    template <class T>
    const T& Get() const {
        if (const T* value = As<T>()) {
            return *value;
        }
        throw InvalidCastException();
    }

    // The C# text form: "" for null, "True"/"False", member names for enums, shortest floats.
    std::string ToString() const { return m_Value ? m_Value->Text() : std::string(); }

private:
    struct Base {
        virtual ~Base() = default;
        virtual std::type_index Type() const noexcept = 0;
        virtual std::string Text() const = 0;
    };

    template <class T>
    struct Holder final : Base {
        explicit Holder(T v) : value(std::move(v)) {}
        std::type_index Type() const noexcept override { return typeid(T); }
        std::string Text() const override {
            if constexpr (requires { ToText(value); }) {
                return ToText(value);
            } else {
                return typeid(T).name();
            }
        }
        T value;
    };

    std::shared_ptr<const Base> m_Value;
};

} // namespace Engine
