#pragma once

#include "corvane/utils/common/CommonUtils.h"

#include <utility>

namespace Corvane::Utils::Network {

// The network client's null-or-empty tests: the kernel's, under the network client's name.
class CommonUtils {
public:
    // Text (null or without characters) or a collection (absent, by pointer, or without elements).
    template <class Value>
    static auto IsNullOrEmpty(Value&& value)
        -> decltype(Utils::CommonUtils::IsNullOrEmpty(std::forward<Value>(value))) {
        return Utils::CommonUtils::IsNullOrEmpty(std::forward<Value>(value));
    }
};

} // namespace Corvane::Utils::Network
