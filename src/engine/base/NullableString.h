#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A text that can also be null, for the few places where null and empty mean different things.
class NullableString {
public:
    NullableString() = default;
    NullableString(std::nullptr_t) {}
    NullableString(const char* text) {
        if (text != nullptr) {
            m_Value.emplace(text);
        }
    }
    NullableString(std::string text) : m_Value(std::move(text)) {}
    NullableString(std::string_view text) : m_Value(std::in_place, text) {}

    bool IsNull() const noexcept { return !m_Value.has_value(); }
    bool IsNullOrEmpty() const noexcept { return !m_Value || m_Value->empty(); }
    explicit operator bool() const noexcept { return m_Value.has_value(); }

    // The text; null reads as empty.
    const std::string& Value() const noexcept {
        static const std::string empty;
        return m_Value ? *m_Value : empty;
    }
    const std::string& operator*() const noexcept { return Value(); }
    const std::string* operator->() const noexcept { return &Value(); }

    friend bool operator==(const NullableString&, const NullableString&) = default;
    friend bool operator==(const NullableString& a, const char* b) { return a == NullableString(b); }
    friend bool operator==(const NullableString& a, const std::string& b) { return a.m_Value && *a.m_Value == b; }

private:
    std::optional<std::string> m_Value;
};

} // namespace Engine
