#pragma once

#include "corvane/utils/json/JsonField.h"
#include "engine/base/NullableString.h"

#include <tuple>

namespace SDK::Ad {

// One row of the native SDK's ad setting table. Every value is text, isEnabled too, as the table has it.
struct NativeAdSettingConfig {
    Engine::NullableString cacheGroup;
    Engine::NullableString desc;
    Engine::NullableString id;
    Engine::NullableString isEnabled;
    Engine::NullableString nativeAdLayout;

    static constexpr auto JsonFields() {
        using Corvane::Utils::JsonField;
        using C = NativeAdSettingConfig;
        return std::tuple{JsonField{"cacheGroup", &C::cacheGroup}, JsonField{"desc", &C::desc}, JsonField{"id", &C::id},
                          JsonField{"isEnabled", &C::isEnabled}, JsonField{"nativeAdLayout", &C::nativeAdLayout}};
    }
};

} // namespace SDK::Ad
