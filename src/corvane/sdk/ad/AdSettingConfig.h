/*
 * Holds the ids, keys and switches of several ad networks in one flat record and lists its members
 * for JSON conversion.
 */
#pragma once

#include "corvane/sdk/ad/AdPlatformType.h"
#include "corvane/utils/json/JsonField.h"

#include <string>
#include <tuple>

namespace SDK {

// Ad network ids and keys for the native SDK, carried inside the initialisation record.
struct AdSettingConfig {
    // Starts at NONE, -1, so a record left unset does not pass for ADMOB, which is 0.
    // AdPlatformConfig starts its own type at ADMOB instead.
    AdPlatformType _adType = AdPlatformType::NONE;
    // The ids and keys are plain strings, so one that was not set is empty and cannot be told from
    // one set to empty text.
    std::string ABU_AD_APP_ID;
    std::string FACEBOOK_APP_ID;
    std::string GDT_APP_ID;
    bool isDebugVersion = false;
    bool MAX_AAR_IMPLEMENT_CUSTMENT = false;
    std::string MAX_APPLOVIN_KEY;
    std::string MAX_GOOGLE_ADS_APP_KEY;
    std::string MTG_APP_ID;
    std::string MTG_APP_KEY;
    bool TA_ENABLE = false;
    std::string TA_EVENT_APP_ID;
    std::string TA_EVENT_URL;
    std::string TOPON_APP_ID;
    std::string TOPON_APP_KEY;
    std::string TT_AD_APP_ID;

    static constexpr auto JsonFields() {
        using Corvane::Utils::JsonField;
        using S = AdSettingConfig;
        // Each key repeats its member's name exactly, leading underscore and capitals included.
        // The key is a separate text: renaming a member leaves the JSON as it is, while editing a
        // key changes the format. A new member needs its own entry here to take part.
        return std::tuple{JsonField{"_adType", &S::_adType},
                          JsonField{"ABU_AD_APP_ID", &S::ABU_AD_APP_ID},
                          JsonField{"FACEBOOK_APP_ID", &S::FACEBOOK_APP_ID},
                          JsonField{"GDT_APP_ID", &S::GDT_APP_ID},
                          JsonField{"isDebugVersion", &S::isDebugVersion},
                          JsonField{"MAX_AAR_IMPLEMENT_CUSTMENT", &S::MAX_AAR_IMPLEMENT_CUSTMENT},
                          JsonField{"MAX_APPLOVIN_KEY", &S::MAX_APPLOVIN_KEY},
                          JsonField{"MAX_GOOGLE_ADS_APP_KEY", &S::MAX_GOOGLE_ADS_APP_KEY},
                          JsonField{"MTG_APP_ID", &S::MTG_APP_ID},
                          JsonField{"MTG_APP_KEY", &S::MTG_APP_KEY},
                          JsonField{"TA_ENABLE", &S::TA_ENABLE},
                          JsonField{"TA_EVENT_APP_ID", &S::TA_EVENT_APP_ID},
                          JsonField{"TA_EVENT_URL", &S::TA_EVENT_URL},
                          JsonField{"TOPON_APP_ID", &S::TOPON_APP_ID},
                          JsonField{"TOPON_APP_KEY", &S::TOPON_APP_KEY},
                          JsonField{"TT_AD_APP_ID", &S::TT_AD_APP_ID}};
    }
};

} // namespace SDK
