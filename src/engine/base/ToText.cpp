#include "engine/base/ToText.h"

#include <cmath>

namespace Engine {
namespace {

// Shortest round-trip digits with "." as the point, and the exponent written the way the
// console's readers expect ("1E+20", "1E-05").
template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    if (e == std::string::npos) {
        return text;
    }
    std::string mantissa = text.substr(0, e);
    const char sign = text[e + 1] == '-' ? '-' : '+';
    std::string digits = text.substr(e + 2);
    while (digits.size() < 2) {
        digits.insert(digits.begin(), '0');
    }
    return mantissa + "E" + sign + digits;
}

} // namespace

std::string ToText(bool value) {
    return value ? "True" : "False";
}
std::string ToText(float value) {
    return FloatText(value);
}
std::string ToText(double value) {
    return FloatText(value);
}

} // namespace Engine
