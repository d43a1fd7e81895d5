#pragma once

#include "engine/base/NullableString.h"

#include <optional>

namespace SDK::Event {

// The install's attribution record; every property is none until set.
struct YAttribute {
    Engine::NullableString adid;
    Engine::NullableString network;
    Engine::NullableString adgroup;
    Engine::NullableString campaign;
    Engine::NullableString creative;
    Engine::NullableString clickLabel;
    Engine::NullableString trackerName;
    Engine::NullableString trackerToken;
    Engine::NullableString costType;
    std::optional<double> costAmount;
    Engine::NullableString costCurrency;
    Engine::NullableString fbInstallReferrer;
};

} // namespace SDK::Event
