#pragma once

#include "corvane/utils/json/JsonMapping.h"
#include "engine/io/JsonReader.h"

#include <string>
#include <string_view>

namespace Corvane::Utils {

// The converter in the manner of the engine's utility for plain records: records only, and every
// listed member written, null ones as null. JsonUtil does not use it.
class EngineJsonUtil {
public:
    static const EngineJsonUtil s_Instance;

    template <JsonRecord T>
    T ToObject(std::string_view content) const {
        T value{};
        JsonMapping::Read(Engine::JsonReader::Parse(content, {}), value);
        return value;
    }

    template <JsonRecord T>
    std::string ToString(const T& t) const {
        return JsonMapping::Dump(JsonMapping::Write(t, JsonMapping::NullMembers::Write));
    }

private:
    EngineJsonUtil() = default;
};

} // namespace Corvane::Utils
