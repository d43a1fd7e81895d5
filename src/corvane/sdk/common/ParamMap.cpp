/*
 * Turns a parsed JSON object into a ParamMap by boxing each member according to its JSON type, and
 * writes nested JSON held in such a map back as text.
 */
#include "corvane/sdk/common/ParamMap.h"

#include "corvane/utils/json/JsonMapping.h"

#include <cstdint>

namespace SDK {
namespace {

Engine::Boxed BoxedOf(const Corvane::Utils::Json& json) {
    switch (json.type()) {
    case Corvane::Utils::Json::value_t::string:
        return json.get<std::string>();
    case Corvane::Utils::Json::value_t::boolean:
        return json.get<bool>();
    case Corvane::Utils::Json::value_t::number_integer:
        return json.get<std::int64_t>();
    // The JSON parser gives non-negative integers this type, so 5 lands here and is boxed as
    // int64_t, just as -5 is. Only values above INT64_MAX stay uint64_t.
    case Corvane::Utils::Json::value_t::number_unsigned: {
        const auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(INT64_MAX)) {
            return static_cast<std::int64_t>(value);
        }
        return value;
    }
    case Corvane::Utils::Json::value_t::number_float:
        return json.get<double>();
    case Corvane::Utils::Json::value_t::object:
    case Corvane::Utils::Json::value_t::array:
        return JsonValue{json};
    // JSON null comes here and becomes an empty box, so its key stays in the map.
    default:
        return {};
    }
}

} // namespace

std::string JsonValue::ToString() const {
    return Corvane::Utils::JsonMapping::Dump(tree);
}

void from_json(const Corvane::Utils::Json& json, ParamMap& map) {
    if (!json.is_object()) {
        throw Corvane::Utils::Json::type_error::create(
            302, "type must be object, but is " + std::string(json.type_name()), &json);
    }
    // Filled aside first, so an exception midway leaves the caller's map unchanged.
    ParamMap read;
    for (const auto& [key, value] : json.items()) {
        read.Set(key, BoxedOf(value));
    }
    map = std::move(read);
}

} // namespace SDK
