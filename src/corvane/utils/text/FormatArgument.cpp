#include "corvane/utils/text/FormatArgument.h"

namespace Corvane::Utils {
namespace {

template <class T, class... Rest>
bool AppendIfNumber(std::string& out, const Engine::Boxed& value, std::string_view format,
                    const Engine::CultureInfo& culture) {
    if (const T* number = value.As<T>()) {
        FormatArgument(*number).AppendTo(out, format, culture);
        return true;
    }
    if constexpr (sizeof...(Rest) > 0) {
        return AppendIfNumber<Rest...>(out, value, format, culture);
    } else {
        return false;
    }
}

} // namespace

void FormatArgument::AppendBoxed(std::string& out, const Engine::Boxed& value, std::string_view format,
                                 const Engine::CultureInfo& culture) {
    if (!AppendIfNumber<int, float, double, long, long long, unsigned, unsigned long, unsigned long long, short,
                        unsigned short, signed char, unsigned char>(out, value, format, culture)) {
        out += value.ToString();
    }
}

} // namespace Corvane::Utils
