#pragma once

#include "corvane/utils/json/JsonField.h"
#include "engine/base/NullableString.h"

#include <tuple>

namespace SDK::Ad {

// One row of the native SDK's ad key table: an ad unit key of a network.
struct NativeAdKeyConfig {
    Engine::NullableString id;
    Engine::NullableString key;
    Engine::NullableString network;

    static constexpr auto JsonFields() {
        using Corvane::Utils::JsonField;
        using C = NativeAdKeyConfig;
        return std::tuple{JsonField{"id", &C::id}, JsonField{"key", &C::key}, JsonField{"network", &C::network}};
    }
};

} // namespace SDK::Ad
