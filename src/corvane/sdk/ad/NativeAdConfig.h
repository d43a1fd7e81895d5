#pragma once

#include "corvane/sdk/ad/AdPlatformConfig.h"
#include "corvane/sdk/ad/AdPlatformType.h"
#include "corvane/sdk/common/AdConfig.h"
#include "corvane/utils/json/JsonField.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace SDK::Ad {

// The AD record of an ad back end that reads the native SDK's ad tables: the tables as JSON texts
// and the networks' own settings. A concrete record names its network; its JsonFields may join
// these with std::tuple_cat.
class NativeAdConfig : public AdConfig {
public:
    std::string adCacheConfig;
    std::string adGroupConfig;
    std::string adKeyConfig;
    std::string adSettingConfig;
    std::optional<std::vector<AdPlatformConfig>> platformConfig;

    virtual AdPlatformType GetAdPlatformType() const = 0;

    static constexpr auto JsonFields() {
        using Corvane::Utils::JsonField;
        using C = NativeAdConfig;
        return std::tuple{JsonField{"adCacheConfig", &C::adCacheConfig}, JsonField{"adGroupConfig", &C::adGroupConfig},
                          JsonField{"adKeyConfig", &C::adKeyConfig}, JsonField{"adSettingConfig", &C::adSettingConfig},
                          JsonField{"platformConfig", &C::platformConfig}};
    }

protected:
    NativeAdConfig() = default;
};

} // namespace SDK::Ad
