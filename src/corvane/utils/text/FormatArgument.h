#pragma once

#include "corvane/utils/text/NumberFormat.h"
#include "engine/base/Boxed.h"
#include "engine/base/NullableString.h"
#include "engine/base/ToText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvane::Utils {

// A borrowed view of one argument of a composite format, with the way to write it: no copy and no
// allocation of its own, so formatting without a text helper costs only the result text. The value
// must outlive the view.
class FormatArgument {
public:
    template <class T>
    explicit FormatArgument(const T& value) {
        if constexpr (std::is_array_v<T>) {
            static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>, "only char arrays are text");
            m_Value = value;
            m_Append = &AppendChars;
        } else {
            m_Value = &value;
            m_Append = &AppendValue<T>;
        }
    }

    // Writes the value's text, shaped by the placeholder's format string ("" when it has none);
    // numbers in the culture's way.
    void AppendTo(std::string& out, std::string_view format, const Engine::CultureInfo& culture) const {
        m_Append(out, m_Value, format, culture);
    }

private:
    using Appender = void (*)(std::string&, const void*, std::string_view, const Engine::CultureInfo&);

    static void AppendChars(std::string& out, const void* value, std::string_view, const Engine::CultureInfo&) {
        out += static_cast<const char*>(value);
    }

    // A boxed number is written as the unboxed one would be; other boxed values give their text.
    static void AppendBoxed(std::string& out, const Engine::Boxed& value, std::string_view format,
                            const Engine::CultureInfo& culture);

    template <class T>
    static void AppendValue(std::string& out, const void* value, std::string_view format,
                            const Engine::CultureInfo& culture) {
        const T& v = *static_cast<const T*>(value);
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
            out += v;
        } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
            if (v != nullptr) {
                out += v;
            }
        } else if constexpr (std::is_same_v<T, Engine::NullableString>) {
            out += v.Value();
        } else if constexpr (std::is_same_v<T, Engine::Boxed>) {
            AppendBoxed(out, v, format, culture);
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
            // null writes nothing
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char>) {
            out += Engine::ToText(v);
        } else if constexpr (std::is_integral_v<T>) {
            NumberFormat::AppendInteger(out, NumberFormat::Integer::From(v), format, culture);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            NumberFormat::AppendFloat(out, v, format, culture);
        } else if constexpr (std::is_floating_point_v<T>) {
            NumberFormat::AppendFloat(out, static_cast<double>(v), format, culture);
        } else if constexpr (std::is_enum_v<T>) {
            NumberFormat::AppendEnum(out, Engine::ToText(v),
                                     NumberFormat::Integer::From(static_cast<std::underlying_type_t<T>>(v)), format);
        } else if constexpr (requires { Engine::ToText(v); }) {
            out += Engine::ToText(v);
        } else {
            out += Engine::Boxed(v).ToString();
        }
    }

    const void* m_Value;
    Appender m_Append;
};

} // namespace Corvane::Utils
