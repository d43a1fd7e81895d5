#include "corvane/sdk/common/EnableFlag.h"

namespace SDK {

std::int32_t EnableFlag::LayerOf(std::string_view name, std::span<const std::string_view> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == name) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return -1;
}

bool EnableFlag::IsEnabled(std::int32_t flag, std::int32_t layer) {
    // 2^-2 truncates to 0, and no layer of a table reaches the sign bit.
    if (layer < 1 || layer > 31) {
        return false;
    }
    const std::int32_t bit = static_cast<std::int32_t>(1U << (layer - 1));
    return (flag & bit) > 0;
}

} // namespace SDK
