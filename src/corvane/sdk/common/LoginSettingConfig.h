#pragma once

#include "corvane/utils/json/JsonField.h"
#include "engine/base/NullableString.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace SDK {

// Login settings of the game logic; not a configuration kind of its own.
class LoginSettingConfig {
public:
    std::string GOOGLE_LOGIN_SERVER_CLIENT_ID;
    std::int32_t LOGIN_ENABLE_FLAG = 0;
    Engine::NullableString TWITTER_LOGIN_KEY;
    Engine::NullableString TWITTER_LOGIN_SECRET;

    bool IsFBLoginEnable() const;
    bool IsGoogleLoginEnable() const;
    bool IsTwitterLoginEnable() const;
    // Facebook, then Twitter, then Google: true at the first enabled.
    bool IsLoginEnable() const;

    static constexpr auto JsonFields() {
        using Corvane::Utils::JsonField;
        using C = LoginSettingConfig;
        return std::tuple{JsonField{"GOOGLE_LOGIN_SERVER_CLIENT_ID", &C::GOOGLE_LOGIN_SERVER_CLIENT_ID},
                          JsonField{"LOGIN_ENABLE_FLAG", &C::LOGIN_ENABLE_FLAG},
                          JsonField{"TWITTER_LOGIN_KEY", &C::TWITTER_LOGIN_KEY},
                          JsonField{"TWITTER_LOGIN_SECRET", &C::TWITTER_LOGIN_SECRET}};
    }
};

} // namespace SDK
