#pragma once

#include "engine/base/NullableString.h"

#include <ranges>
#include <string_view>
#include <type_traits>

namespace Corvane::Utils::Network {

// The network client's null-or-empty tests (the kernel keeps its own CommonUtils).
class CommonUtils {
public:
    static bool IsNullOrEmpty(const Engine::NullableString& value) noexcept { return value.IsNullOrEmpty(); }

    // A collection that may be absent.
    template <std::ranges::sized_range List>
    static bool IsNullOrEmpty(const List* list) {
        return list == nullptr || std::ranges::ssize(*list) <= 0;
    }

    template <std::ranges::sized_range List>
    requires(!std::is_convertible_v<const List&, std::string_view>) static bool IsNullOrEmpty(const List& list) {
        return std::ranges::ssize(list) <= 0;
    }
};

} // namespace Corvane::Utils::Network
