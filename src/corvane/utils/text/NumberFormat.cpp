#include "corvane/utils/text/NumberFormat.h"

#include "engine/base/Exception.h"
#include "engine/base/ToText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace Corvane::Utils {
namespace {

constexpr const char* kBadSpecifier = "Format specifier was invalid.";

// A format letter with its optional precision of one or two digits.
struct Specifier {
    char letter;    // upper case
    bool lowerCase; // the letter was written in lower case ("x", "e", "g")
    std::optional<int> precision;

    int PrecisionOr(int fallback) const { return precision.value_or(fallback); }
};

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

Specifier ParseSpecifier(std::string_view format, std::string_view accepted) {
    if (format.size() > 3 || !IsAsciiLetter(format[0])) {
        throw Engine::FormatException(kBadSpecifier);
    }
    const bool lowerCase = format[0] >= 'a';
    const char letter = lowerCase ? static_cast<char>(format[0] - 'a' + 'A') : format[0];
    if (accepted.find(letter) == std::string_view::npos) {
        throw Engine::FormatException(kBadSpecifier);
    }
    Specifier specifier{letter, lowerCase, std::nullopt};
    if (format.size() > 1) {
        int precision = 0;
        for (const char digit : format.substr(1)) {
            if (digit < '0' || digit > '9') {
                throw Engine::FormatException(kBadSpecifier);
            }
            precision = precision * 10 + (digit - '0');
        }
        specifier.precision = precision;
    }
    return specifier;
}

// A decimal number: 0.digits × 10^point, without leading zeros in digits; zero has no digits. An
// integer's digits are exact. A double's are exact as far as its format rounds: they may stop short
// of its whole expansion, and then end with the digit that decides the rounding.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    static Decimal Of(const NumberFormat::Integer& value) {
        Decimal decimal;
        if (value.magnitude == 0) {
            return decimal;
        }
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value.magnitude);
        decimal.negative = value.negative;
        decimal.digits.assign(buffer, result.ptr);
        decimal.point = static_cast<int>(decimal.digits.size());
        decimal.TrimTrailingZeros();
        return decimal;
    }

    // Enough digits of a double to round it to `decimals` places.
    static Decimal ForDecimals(double value, int decimals) { return Of(value, PointBound(value) + decimals + 1); }
    // Enough digits of a double to round it to `significant` digits.
    static Decimal ForDigits(double value, int significant) { return Of(value, significant + 1); }

    bool IsZero() const { return digits.empty(); }
    int Size() const { return static_cast<int>(digits.size()); }
    // The digit at a position counted from the first significant one; zero outside the digits.
    char DigitAt(int index) const { return index >= 0 && index < Size() ? digits[index] : '0'; }
    // The exponent of the first digit in scientific notation.
    int Exponent() const { return IsZero() ? 0 : point - 1; }

    // Keeps the first `keep` significant digits, a midpoint going away from zero.
    void Round(int keep) {
        if (keep >= Size()) {
            return;
        }
        if (keep < 0) {
            Clear();
            return;
        }
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            CarryFrom(keep);
        }
        TrimTrailingZeros();
    }

    void Scale(int powerOfTen) {
        if (!IsZero()) {
            point += powerOfTen;
        }
    }

private:
    // Digits beyond the first `needed` that settle how a shorter prefix rounds: once one of them is
    // nonzero, no carry from further down can reach the prefix.
    static constexpr int kGuardDigits = 16;

    // At least the number of digits in front of the decimal point.
    static int PointBound(double value) {
        int exponent = 0;
        std::frexp(value, &exponent);
        return static_cast<int>(std::ceil(exponent * 0.30102999566398120)) + 1;
    }

    // The first `needed` digits of the exact expansion. A double is a multiple of its lowest set
    // mantissa bit, so its expansion ends within a known number of digits; when that is short it is
    // taken whole, otherwise a rounded prefix with guard digits does unless the guards are all zero.
    static Decimal Of(double value, int needed) {
        needed = std::max(needed, 1);
        if (value == 0) {
            return Decimal{std::signbit(value), {}, 0};
        }
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(value), &exponent);
        constexpr int kMantissaBits = std::numeric_limits<double>::digits;
        const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits));
        const int lowestBit = exponent - kMantissaBits + std::countr_zero(mantissa);
        const int exactDigits = PointBound(value) - std::min(lowestBit, 0);
        if (exactDigits > needed + kGuardDigits) {
            Decimal prefix = Scientific(value, needed + kGuardDigits);
            if (prefix.digits.find_first_not_of('0', static_cast<std::size_t>(needed)) != std::string::npos) {
                prefix.digits.resize(static_cast<std::size_t>(needed));
                return prefix;
            }
        }
        Decimal exact = Scientific(value, exactDigits);
        exact.TrimTrailingZeros();
        return exact;
    }

    static Decimal Scientific(double value, int significant) {
        char buffer[820];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value),
                                          std::chars_format::scientific, significant - 1);
        const std::string_view text(buffer, result.ptr);
        const auto e = text.find('e');
        Decimal decimal{std::signbit(value), std::string(1, text[0]), 0};
        if (e > 1) {
            decimal.digits.append(text.substr(2, e - 2));
        }
        int exponent = 0;
        const auto exponentText = text.substr(text[e + 1] == '+' ? e + 2 : e + 1);
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
        decimal.point = exponent + 1;
        return decimal;
    }

    void CarryFrom(int end) {
        for (int i = end - 1; i >= 0; --i) {
            if (digits[i] != '9') {
                ++digits[i];
                return;
            }
            digits[i] = '0';
        }
        digits.insert(digits.begin(), '1');
        ++point;
    }

    void Clear() {
        digits.clear();
        point = 0;
    }

    void TrimTrailingZeros() {
        const auto last = digits.find_last_not_of('0');
        digits.resize(last == std::string::npos ? 0 : last + 1);
        if (digits.empty()) {
            point = 0;
        }
    }
};

void AppendSign(std::string& out, const Decimal& number) {
    if (number.negative) {
        out.push_back('-');
    }
}

// The group separator, or none for digits written without groups.
void AppendIntegerPart(std::string& out, const Decimal& number, std::string_view groupSeparator) {
    if (number.point <= 0) {
        out.push_back('0');
        return;
    }
    for (int i = 0; i < number.point; ++i) {
        if (!groupSeparator.empty() && i > 0 && (number.point - i) % 3 == 0) {
            out += groupSeparator;
        }
        out.push_back(number.DigitAt(i));
    }
}

void AppendFixed(std::string& out, Decimal number, int decimals, bool grouped, const Engine::CultureInfo& culture) {
    number.Round(number.point + decimals);
    AppendSign(out, number);
    AppendIntegerPart(out, number, grouped ? culture.NumberGroupSeparator() : std::string_view());
    if (decimals > 0) {
        out += culture.NumberDecimalSeparator();
        for (int i = number.point; i < number.point + decimals; ++i) {
            out.push_back(number.DigitAt(i));
        }
    }
}

void AppendExponent(std::string& out, int exponent, bool lowerCase, int minDigits) {
    out.push_back(lowerCase ? 'e' : 'E');
    out.push_back(exponent < 0 ? '-' : '+');
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    out.append(static_cast<std::size_t>(std::max(0, minDigits - static_cast<int>(digits.size()))), '0');
    out += digits;
}

void AppendScientific(std::string& out, Decimal number, int decimals, bool lowerCase,
                      const Engine::CultureInfo& culture) {
    number.Round(decimals + 1);
    AppendSign(out, number);
    out.push_back(number.DigitAt(0));
    if (decimals > 0) {
        out += culture.NumberDecimalSeparator();
        for (int i = 1; i <= decimals; ++i) {
            out.push_back(number.DigitAt(i));
        }
    }
    AppendExponent(out, number.Exponent(), lowerCase, 3);
}

// The general form with a precision: that many significant digits, no trailing zeros, scientific
// when the exponent is -5 or less, or not below the precision.
void AppendGeneral(std::string& out, Decimal number, int precision, bool lowerCase,
                   const Engine::CultureInfo& culture) {
    number.Round(precision);
    AppendSign(out, number);
    const int exponent = number.Exponent();
    if (exponent > -5 && exponent < precision) {
        AppendIntegerPart(out, number, {});
        if (number.Size() > number.point) {
            out += culture.NumberDecimalSeparator();
            for (int i = number.point; i < number.Size(); ++i) {
                out.push_back(number.DigitAt(i));
            }
        }
        return;
    }
    out.push_back(number.DigitAt(0));
    if (number.Size() > 1) {
        out += culture.NumberDecimalSeparator();
        out.append(number.digits, 1);
    }
    AppendExponent(out, exponent, lowerCase, 2);
}

void AppendPercent(std::string& out, Decimal number, int decimals, const Engine::CultureInfo& culture) {
    number.Scale(2);
    AppendFixed(out, std::move(number), decimals, true, culture);
    out += culture.PercentSpacing();
    out.push_back('%');
}

// The shortest text that reads back the same, with the culture's decimal separator.
template <class F>
void AppendShortest(std::string& out, F value, const Engine::CultureInfo& culture) {
    const std::string text = Engine::ToText(value);
    const auto point = text.find('.');
    if (point == std::string::npos) {
        out += text;
        return;
    }
    out.append(text, 0, point);
    out += culture.NumberDecimalSeparator();
    out.append(text, point + 1);
}

void AppendPadded(std::string& out, std::string_view digits, int minDigits) {
    out.append(static_cast<std::size_t>(std::max(0, minDigits - static_cast<int>(digits.size()))), '0');
    out += digits;
}

void AppendDecimalDigits(std::string& out, const NumberFormat::Integer& value, int minDigits) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value.magnitude);
    if (value.negative) {
        out.push_back('-');
    }
    AppendPadded(out, std::string_view(buffer, result.ptr), minDigits);
}

void AppendHex(std::string& out, const NumberFormat::Integer& value, int minDigits, bool lowerCase) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value.bits, 16);
    if (!lowerCase) {
        std::transform(buffer, result.ptr, buffer, [](char c) { return c >= 'a' ? static_cast<char>(c - 32) : c; });
    }
    AppendPadded(out, std::string_view(buffer, result.ptr), minDigits);
}

// Where the digits of an integer come from: it is exact whatever the format needs.
struct IntegerDigits {
    Decimal exact;
    const Decimal& ForDecimals(int) const { return exact; }
    const Decimal& ForDigits(int) const { return exact; }
};

// A double only expands as far as its format rounds.
struct DoubleDigits {
    double value;
    Decimal ForDecimals(int decimals) const { return Decimal::ForDecimals(value, decimals); }
    Decimal ForDigits(int significant) const { return Decimal::ForDigits(value, significant); }
};

// What floats and integers share: the formats that work on the decimal value. False for the general
// form without a precision, which each writes its own way.
template <class Digits>
bool AppendCommon(std::string& out, const Specifier& specifier, const Digits& digits,
                  const Engine::CultureInfo& culture) {
    switch (specifier.letter) {
    case 'F':
    case 'N': {
        const int decimals = specifier.PrecisionOr(2);
        AppendFixed(out, digits.ForDecimals(decimals), decimals, specifier.letter == 'N', culture);
        return true;
    }
    case 'E': {
        const int decimals = specifier.PrecisionOr(6);
        AppendScientific(out, digits.ForDigits(decimals + 1), decimals, specifier.lowerCase, culture);
        return true;
    }
    case 'P': {
        const int decimals = specifier.PrecisionOr(2);
        AppendPercent(out, digits.ForDecimals(decimals + 2), decimals, culture);
        return true;
    }
    case 'G':
        if (specifier.PrecisionOr(0) > 0) {
            AppendGeneral(out, digits.ForDigits(*specifier.precision), *specifier.precision, specifier.lowerCase,
                          culture);
            return true;
        }
        return false;
    default:
        return false;
    }
}

template <class F>
void AppendFloating(std::string& out, F value, std::string_view format, const Engine::CultureInfo& culture) {
    if (format.empty()) {
        AppendShortest(out, value, culture);
        return;
    }
    const Specifier specifier = ParseSpecifier(format, "FNEGPR");
    if (!std::isfinite(value)) {
        out += Engine::ToText(value);
        return;
    }
    if (!AppendCommon(out, specifier, DoubleDigits{static_cast<double>(value)}, culture)) {
        AppendShortest(out, value, culture);
    }
}

} // namespace

void NumberFormat::AppendInteger(std::string& out, const Integer& value, std::string_view format,
                                 const Engine::CultureInfo& culture) {
    if (format.empty()) {
        AppendDecimalDigits(out, value, 0);
        return;
    }
    const Specifier specifier = ParseSpecifier(format, "DXNGFEP");
    if (specifier.letter == 'D') {
        AppendDecimalDigits(out, value, specifier.PrecisionOr(0));
    } else if (specifier.letter == 'X') {
        AppendHex(out, value, specifier.PrecisionOr(0), specifier.lowerCase);
    } else if (!AppendCommon(out, specifier, IntegerDigits{Decimal::Of(value)}, culture)) {
        AppendDecimalDigits(out, value, 0);
    }
}

void NumberFormat::AppendFloat(std::string& out, float value, std::string_view format,
                               const Engine::CultureInfo& culture) {
    AppendFloating(out, value, format, culture);
}

void NumberFormat::AppendFloat(std::string& out, double value, std::string_view format,
                               const Engine::CultureInfo& culture) {
    AppendFloating(out, value, format, culture);
}

void NumberFormat::AppendEnum(std::string& out, std::string_view name, const Integer& value, std::string_view format) {
    if (format.empty()) {
        out += name;
        return;
    }
    if (format.size() == 1) {
        switch (format[0]) {
        case 'G':
        case 'g':
        case 'F':
        case 'f':
            out += name;
            return;
        case 'D':
        case 'd':
            AppendDecimalDigits(out, value, 0);
            return;
        case 'X':
        case 'x':
            AppendHex(out, value, value.bytes * 2, format[0] == 'x');
            return;
        default:
            break;
        }
    }
    throw Engine::FormatException(kBadSpecifier);
}

} // namespace Corvane::Utils
