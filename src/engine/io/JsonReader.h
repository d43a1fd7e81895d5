#pragma once

#include "engine/base/Exception.h"

#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::ordered_json;

// Text that is not JSON, or JSON the reader refuses to build.
ENGINE_DECLARE_EXCEPTION(JsonException, FormatException, "Engine.JsonException", "The text is not valid JSON.");

// The one way into a JSON document for text from outside the process (content files, the JSON
// helper's content, native messages, response bodies). Copying, comparing and writing a document
// recurse once per level of nesting, and so does building one whenever an object grows, so text
// that nests too deep is refused before any document is built rather than left to exhaust the stack.
class JsonReader {
public:
    // The deepest nesting of arrays and objects a document may have; the outermost value is level 1.
    static constexpr int kMaxDepth = 256;

    // The document the whole of text holds. JsonException otherwise: malformed text, a number
    // beyond a double's range ("1e400"), or nesting deeper than kMaxDepth. With a source (a file
    // name, "native message", a URL) the message names it: "<source>: not valid JSON: <reason>",
    // "<source>: the JSON nests deeper than 256 levels". Without one it is the reason alone, for
    // a malformed text the library's own wording.
    static Json Parse(std::string_view text, std::string_view source);
};

} // namespace Engine
