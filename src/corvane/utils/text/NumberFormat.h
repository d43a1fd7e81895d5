#pragma once

#include "engine/loop/CultureInfo.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvane::Utils {

// The standard numeric format strings of a placeholder ("D8", "X", "N2", "F3", "E", "G5", "P1", "R"),
// with the decimal and group separators and the percent spacing of a culture. Numbers are formatted from their exact
// binary value and a midpoint is rounded away from zero. A format string a number does not understand, custom patterns
// such as "0.00" included, raises FormatException: a silently ignored pattern would hide a typo in a message.
class NumberFormat {
public:
    // An integer of any width, kept so that both its value and its two's complement bits are at hand.
    struct Integer {
        std::uint64_t magnitude = 0;
        bool negative = false;
        std::uint64_t bits = 0;
        int bytes = 0;

        template <std::integral T>
        static Integer From(T value) {
            Integer integer{static_cast<std::uint64_t>(value), false, static_cast<std::make_unsigned_t<T>>(value),
                            static_cast<int>(sizeof(T))};
            if constexpr (std::is_signed_v<T>) {
                if (value < 0) {
                    integer.negative = true;
                    integer.magnitude = ~static_cast<std::uint64_t>(value) + 1;
                }
            }
            return integer;
        }
    };

    // An empty format is the general form. Integers take D, X, N, G, F, E and P.
    static void AppendInteger(std::string& out, const Integer& value, std::string_view format,
                              const Engine::CultureInfo& culture);
    // Floats take F, N, E, G, P and R; the general form is the shortest text that reads back the same.
    static void AppendFloat(std::string& out, float value, std::string_view format, const Engine::CultureInfo& culture);
    static void AppendFloat(std::string& out, double value, std::string_view format,
                            const Engine::CultureInfo& culture);
    // An enumeration value: its member name for G and F, its underlying number for D and X (X in full
    // width, as many digits as the type has nibbles).
    static void AppendEnum(std::string& out, std::string_view name, const Integer& value, std::string_view format);
};

} // namespace Corvane::Utils
