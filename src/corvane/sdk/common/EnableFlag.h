#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace SDK {

// The enable-flag rule: a name's layer is its 1-based place in its table (exact, case-sensitive),
// -1 for any other name; its bit is 2^(layer - 1), so -1 has none; it is enabled when that bit is
// set in the flag.
class EnableFlag {
public:
    static std::int32_t LayerOf(std::string_view name, std::span<const std::string_view> table);
    static bool IsEnabled(std::int32_t flag, std::int32_t layer);
};

} // namespace SDK
