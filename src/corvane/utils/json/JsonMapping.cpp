#include "corvane/utils/json/JsonMapping.h"

#include <charconv>

namespace Corvane::Utils {

std::string JsonMapping::Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonMapping::WriteMember(Json& object, std::string_view name, Json member, NullMembers nullMembers) {
    // The member arrives already converted, so an empty optional, a null pointer and an unset text
    // are all caught here.
    if (member.is_null() && nullMembers == NullMembers::Skip) {
        return;
    }
    object[std::string(name)] = std::move(member);
}

void JsonMapping::RequireKind(const Json& json, bool isKind, std::string_view kind) {
    if (!isKind) {
        throw Json::type_error::create(
            302, "type must be " + std::string(kind) + ", but is " + std::string(json.type_name()), &json);
    }
}

void JsonMapping::RequireRange(const Json& json) {
    throw Json::out_of_range::create(406, "number " + json.dump() + " does not fit a whole-number member", &json);
}

double JsonMapping::ShortestAsDouble(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double shortest = 0;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

} // namespace Corvane::Utils
