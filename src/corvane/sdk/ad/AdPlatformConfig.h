#pragma once

#include "corvane/sdk/ad/AdPlatformType.h"
#include "corvane/utils/json/JsonField.h"
#include "engine/base/NullableString.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace SDK::Ad {

// One ad network's settings as key/value pairs (AdPlatformConstant names the shared keys).
struct AdPlatformConfig {
    // A record that does not name its network is read as ADMOB, the network numbered 0.
    AdPlatformType adPlatformType = AdPlatformType::ADMOB;
    std::optional<std::map<std::string, Engine::NullableString>> keyValue;

    static constexpr auto JsonFields() {
        using Corvane::Utils::JsonField;
        return std::tuple{JsonField{"adPlatformType", &AdPlatformConfig::adPlatformType},
                          JsonField{"keyValue", &AdPlatformConfig::keyValue}};
    }
};

} // namespace SDK::Ad
