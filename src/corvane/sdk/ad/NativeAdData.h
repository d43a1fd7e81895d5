#pragma once

#include "corvane/utils/json/JsonField.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace SDK::Ad {

// The native SDK's ad tables of one network as stored data: the network's number and each table as
// JSON text.
struct NativeAdData {
    std::int32_t platformEnum = 0;
    std::string adSettingConfig;
    std::string adCacheConfig;
    std::string adKeyConfig;
    std::string adGroupConfig;

    static constexpr auto JsonFields() {
        using Corvane::Utils::JsonField;
        using C = NativeAdData;
        return std::tuple{JsonField{"platformEnum", &C::platformEnum},
                          JsonField{"adSettingConfig", &C::adSettingConfig},
                          JsonField{"adCacheConfig", &C::adCacheConfig}, JsonField{"adKeyConfig", &C::adKeyConfig},
                          JsonField{"adGroupConfig", &C::adGroupConfig}};
    }
};

} // namespace SDK::Ad
