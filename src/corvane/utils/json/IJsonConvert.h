#pragma once

#include "corvane/utils/json/JsonField.h"

#include <concepts>
#include <string>
#include <string_view>
#include <tuple>

namespace Corvane::Utils {
namespace Detail {

// A record any converter must handle, to check a converter's shape against.
struct JsonConvertProbe {
    int value = 0;
    static constexpr auto JsonFields() { return std::tuple{JsonField{"value", &JsonConvertProbe::value}}; }
};

} // namespace Detail

// A JSON converter: reads text into a new T and writes a T as text. Its operations are templates,
// so the shape is a concept rather than a base class. Errors are raised.
template <class C>
concept IJsonConvert = requires(const C& convert, std::string_view content, const Detail::JsonConvertProbe& probe) {
    { convert.template ToObject<Detail::JsonConvertProbe>(content) } -> std::same_as<Detail::JsonConvertProbe>;
    { convert.template ToString<Detail::JsonConvertProbe>(probe) } -> std::same_as<std::string>;
};

} // namespace Corvane::Utils
