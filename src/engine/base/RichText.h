#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The console's rich-text tags (<color=...>, <b>, <i>, <size=...>) turned into terminal escapes,
// or taken out. Anything that is not a well-formed tag is kept as text.
class RichText {
public:
    static std::string ToAnsi(std::string_view text);
    static std::string Strip(std::string_view text);
};

} // namespace Engine
