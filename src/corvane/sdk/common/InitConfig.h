#pragma once

#include "corvane/sdk/common/ITyvoConfig.h"
#include "corvane/utils/json/JsonField.h"

namespace SDK {

// Base of the initialisation records, whose fields travel to the native SDK as JSON text.
class InitConfig : public ITyvoConfig {
public:
    YConfigType GetConfigType() const final { return YConfigType::INIT; }

    // The record's public fields as one JSON object, null members left out. A record that lists no
    // fields answers an empty object.
    virtual Corvane::Utils::Json ToJsonTree() const { return Corvane::Utils::Json::object(); }

protected:
    InitConfig() = default;
};

} // namespace SDK
