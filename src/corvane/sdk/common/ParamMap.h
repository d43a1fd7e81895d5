#pragma once

#include "corvane/sdk/common/OrderedMap.h"
#include "corvane/utils/json/JsonField.h"
#include "engine/base/Boxed.h"

#include <memory>
#include <string>

namespace SDK {

// Event parameters and user properties: text keys to values of any type (null for a missing value).
// Maps travel as shared objects, so every back end of one call sees the very same map.
using ParamMap = OrderedMap<Engine::Boxed>;
using TextMap = OrderedMap<std::string>;

// A JSON object or array inside a parameter map read from JSON text; its text form is compact JSON.
struct JsonValue {
    Corvane::Utils::Json tree;

    std::string ToString() const;
};

// Reads a JSON object: texts, booleans, whole numbers (int64_t, or uint64_t beyond its range),
// other numbers (double), null (a missing value), nested objects and arrays (JsonValue). Anything
// but an object raises the JSON library's type error.
void from_json(const Corvane::Utils::Json& json, ParamMap& map);

} // namespace SDK
