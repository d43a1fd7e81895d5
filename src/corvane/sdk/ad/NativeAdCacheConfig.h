#pragma once

#include "corvane/utils/json/JsonField.h"
#include "engine/base/NullableString.h"

#include <tuple>

namespace SDK::Ad {

// One row of the native SDK's ad cache table. Every value is text, isAutoLoad too, as the table has it.
struct NativeAdCacheConfig {
    Engine::NullableString id;
    Engine::NullableString isAutoLoad;
    Engine::NullableString keys;
    Engine::NullableString type;

    static constexpr auto JsonFields() {
        using Corvane::Utils::JsonField;
        using C = NativeAdCacheConfig;
        return std::tuple{JsonField{"id", &C::id}, JsonField{"isAutoLoad", &C::isAutoLoad}, JsonField{"keys", &C::keys},
                          JsonField{"type", &C::type}};
    }
};

} // namespace SDK::Ad
