#pragma once

#include "corvane/utils/text/FormatArgument.h"
#include "engine/loop/CultureInfo.h"

#include <span>
#include <string>
#include <string_view>

namespace Corvane::Utils {

// Composite formatting: "{index[,alignment][:formatString]}" placeholders in literal text, "{{" and
// "}}" for single braces. A positive alignment pads on the left, a negative one on the right,
// counting characters, not bytes. The format string runs to the next "}" and may not hold a brace.
// An index beyond the arguments, an unmatched brace or a malformed placeholder raises FormatException.
// Numbers are written in a culture's way: the current culture (Application) unless one is given;
// texts for machines pass the invariant culture.
class CompositeFormat {
public:
    static std::string Format(std::string_view format, std::span<const FormatArgument> args);
    static std::string Format(std::string_view format, std::span<const FormatArgument> args,
                              const Engine::CultureInfo& culture);
};

} // namespace Corvane::Utils
