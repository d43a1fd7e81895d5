#pragma once

#include "corvane/utils/json/JsonMapping.h"
#include "engine/io/JsonReader.h"

#include <string>
#include <string_view>

namespace Corvane::Utils {

// The converter over the JSON reader and writer: compact text, null members left out; reading
// leaves a record's members at their defaults where the text has them null or not at all.
class PackageJsonUtil {
public:
    static const PackageJsonUtil s_Instance;

    // Malformed or too deeply nested text raises Engine::JsonException (through Engine::JsonReader);
    // values of the wrong kind raise the library's errors (Json::exception).
    template <class T>
    T ToObject(std::string_view content) const {
        T value{};
        JsonMapping::Read(Engine::JsonReader::Parse(content, {}), value);
        return value;
    }

    template <class T>
    std::string ToString(const T& t) const {
        return JsonMapping::Dump(JsonMapping::Write(t, JsonMapping::NullMembers::Skip));
    }

private:
    PackageJsonUtil() = default;
};

} // namespace Corvane::Utils
