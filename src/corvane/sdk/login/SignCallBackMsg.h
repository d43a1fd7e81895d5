#pragma once

#include "corvane/sdk/login/YLoginTypeEnum.h"
#include "corvane/utils/json/JsonField.h"
#include "engine/base/NullableString.h"

#include <cstdint>
#include <tuple>

namespace SDK::Login {

// A sign-in result of the native SDK, read from the JSON text of a login message.
struct SignCallBackMsg {
    std::int32_t errorCode = 0;
    Engine::NullableString errorMsg;
    bool state = false;
    Engine::NullableString token;
    YLoginTypeEnum type = YLoginTypeEnum::DEFAULT;

    static constexpr auto JsonFields() {
        using Corvane::Utils::JsonField;
        return std::tuple{JsonField{"errorCode", &SignCallBackMsg::errorCode},
                          JsonField{"errorMsg", &SignCallBackMsg::errorMsg},
                          JsonField{"state", &SignCallBackMsg::state}, JsonField{"token", &SignCallBackMsg::token},
                          JsonField{"type", &SignCallBackMsg::type}};
    }
};

} // namespace SDK::Login
