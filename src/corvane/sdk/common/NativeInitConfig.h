/*
 * Holds the start-up settings as plain public fields, filled in by the game logic and written out
 * through the JsonFields table. The Is...Enable methods read single features out of
 * OTHER_ENABLE_FLAG, and ToJsonTree gives NativeMgr::InitSDK the tree it sends on. Nothing here
 * checks the values.
 */
#pragma once

#include "corvane/sdk/ad/AdSettingConfig.h"
#include "corvane/sdk/common/InitConfig.h"
#include "engine/base/NullableString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

namespace SDK {

// The initialisation record of the native SDK. The fields are declared in the order of its JSON
// text; the null ones (adSettingConfig, TA_EVENT_APP_ID, TA_EVENT_URL) are left out of it.
class NativeInitConfig : public InitConfig {
public:
    // Null by default, which drops the member from the JSON text altogether.
    std::shared_ptr<AdSettingConfig> adSettingConfig;
    // A plain std::string cannot be null, so an unset one still travels, as an empty text.
    std::string AF_APP_ID;
    std::string ANTI_ADDICTION_APP_ID;
    std::string ANTI_ADDICTION_APP_SECRET;
    bool ANTI_AUTO_LOGIN = false;
    std::string APP_CHANNEL;
    std::string APP_NAME;
    std::string APPLE_APP_ID;
    std::string DEEP_CONVERSION_APP_ID;
    bool FB_ENABLE = false;
    bool FIREBASE_ENABLE = false;
    std::string GOOGLE_SERVICES_PATH;
    bool isDebugVersion = false;
    bool logAdEventAuto = false;
    // One bit per feature, the bit being 2^(layer - 1) for the layer of the feature's name. A
    // value of 6 (2 + 4) enables layers 2 and 3 and leaves layer 1 off.
    std::int32_t OTHER_ENABLE_FLAG = 0;
    std::int32_t platformEnum = 0;
    std::string RY_TRACKING_APP_ID;
    bool TA_ENABLE = false;
    // Null and empty differ here: null leaves the member out, while an empty text is a value and
    // is written.
    Engine::NullableString TA_EVENT_APP_ID;
    Engine::NullableString TA_EVENT_URL;
    bool useCustomerActivity = false;

    // These four answers are worked out from OTHER_ENABLE_FLAG at each call, so they follow a
    // change of the flag at once. The app ids play no part.
    bool IsReYunEnable() const;
    bool IsDeepConversionEnable() const;
    bool IsAppFlyerEnable() const;
    bool IsAntiAddictionEnable() const;

    Corvane::Utils::Json ToJsonTree() const override;

    // The names are the keys of the JSON text, so renaming one changes what the native SDK
    // receives. A new field must be listed here as well as declared, or it is never written.
    static constexpr auto JsonFields() {
        using Corvane::Utils::JsonField;
        using C = NativeInitConfig;
        return std::tuple{JsonField{"adSettingConfig", &C::adSettingConfig},
                          JsonField{"AF_APP_ID", &C::AF_APP_ID},
                          JsonField{"ANTI_ADDICTION_APP_ID", &C::ANTI_ADDICTION_APP_ID},
                          JsonField{"ANTI_ADDICTION_APP_SECRET", &C::ANTI_ADDICTION_APP_SECRET},
                          JsonField{"ANTI_AUTO_LOGIN", &C::ANTI_AUTO_LOGIN},
                          JsonField{"APP_CHANNEL", &C::APP_CHANNEL},
                          JsonField{"APP_NAME", &C::APP_NAME},
                          JsonField{"APPLE_APP_ID", &C::APPLE_APP_ID},
                          JsonField{"DEEP_CONVERSION_APP_ID", &C::DEEP_CONVERSION_APP_ID},
                          JsonField{"FB_ENABLE", &C::FB_ENABLE},
                          JsonField{"FIREBASE_ENABLE", &C::FIREBASE_ENABLE},
                          JsonField{"GOOGLE_SERVICES_PATH", &C::GOOGLE_SERVICES_PATH},
                          JsonField{"isDebugVersion", &C::isDebugVersion},
                          JsonField{"logAdEventAuto", &C::logAdEventAuto},
                          JsonField{"OTHER_ENABLE_FLAG", &C::OTHER_ENABLE_FLAG},
                          JsonField{"platformEnum", &C::platformEnum},
                          JsonField{"RY_TRACKING_APP_ID", &C::RY_TRACKING_APP_ID},
                          JsonField{"TA_ENABLE", &C::TA_ENABLE},
                          JsonField{"TA_EVENT_APP_ID", &C::TA_EVENT_APP_ID},
                          JsonField{"TA_EVENT_URL", &C::TA_EVENT_URL},
                          JsonField{"useCustomerActivity", &C::useCustomerActivity}};
    }
};

} // namespace SDK
