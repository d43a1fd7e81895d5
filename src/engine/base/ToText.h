#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// Member names of an enumeration, for the text form of its values. Specialise with
//   static std::string_view Name(E value)   -> "" for a value that is no member.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames<E>::Name(e) } -> std::convertible_to<std::string_view>;
};

template <class T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept HasStaticType = requires {
    T::StaticType();
};

std::string ToText(bool value);
std::string ToText(float value);
std::string ToText(double value);
inline std::string ToText(char value) {
    return std::string(1, value);
}
inline std::string ToText(std::string_view value) {
    return std::string(value);
}
inline std::string ToText(const std::string& value) {
    return value;
}
inline std::string ToText(const char* value) {
    return value ? std::string(value) : std::string();
}
inline std::string ToText(std::nullptr_t) {
    return {};
}

// Integers, with signed and unsigned char read as numbers (they stand for sbyte and byte).
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) std::string ToText(T value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// An enumeration member's name, or the underlying number for a value that is no member.
template <class E>
requires std::is_enum_v<E> std::string ToText(E value) {
    if constexpr (NamedEnum<E>) {
        const std::string_view name = EnumNames<E>::Name(value);
        if (!name.empty()) {
            return std::string(name);
        }
    }
    return ToText(static_cast<std::underlying_type_t<E>>(value));
}

// A class: its ToString(), else its full type name.
template <class T>
requires(std::is_class_v<T> &&
         (HasToString<T> || HasStaticType<T>)&&!std::is_convertible_v<T, std::string_view>) std::string
    ToText(const T& value) {
    if constexpr (HasToString<T>) {
        return value.ToString();
    } else {
        return T::StaticType().FullName();
    }
}

} // namespace Engine
