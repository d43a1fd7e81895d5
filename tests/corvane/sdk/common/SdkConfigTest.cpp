/*
 * Checks the configuration side of the SDK: which optional parts a flag enables, what a record
 * looks like as JSON, where configuration is loaded from, and how registration tables behave. Most
 * tests compare a value or a text directly and need no fixture, since they build their own
 * records. The keyed registry is tried with a small marker type whose factories count their calls,
 * which shows how far registration got before it failed.
 */
#include "corvane/sdk/common/LoginSettingConfig.h"
#include "corvane/sdk/common/NativeConfig.h"
#include "corvane/sdk/common/NativeInitConfig.h"
#include "corvane/sdk/common/RegistrationTable.h"
#include "corvane/sdk/common/SDKLoginConstant.h"
#include "corvane/sdk/common/SDKNameConstant.h"
#include "corvane/sdk/common/SdkRegistrations.h"
#include "corvane/sdk/common/YLogger.h"
#include "corvane/utils/json/JsonUtil.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "support/StaticsFixture.h"

#include <cstdint>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SDK {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The bits are 1 for reYun, 2 for deepConversion, 4 for appFlyer and 8 for antiAddiction. So 5 = 4
// + 1 enables reYun and appFlyer, -1 has every bit set and enables all four, and 16 lies outside
// the four bits and enables none.
TEST(SdkConfigTest, OptionalSdksAreEnabledByTheirBitsOfTheFlag) {
    struct Case {
        std::int32_t flag;
        bool reYun, deepConversion, appFlyer, antiAddiction;
    };
    const Case cases[] = {{0, false, false, false, false}, {15, true, true, true, true},
                          {5, true, false, true, false},   {8, false, false, false, true},
                          {-1, true, true, true, true},    {16, false, false, false, false}};
    for (const Case& c : cases) {
        NativeInitConfig config;
        config.OTHER_ENABLE_FLAG = c.flag;
        EXPECT_EQ(config.IsReYunEnable(), c.reYun) << c.flag;
        EXPECT_EQ(config.IsDeepConversionEnable(), c.deepConversion) << c.flag;
        EXPECT_EQ(config.IsAppFlyerEnable(), c.appFlyer) << c.flag;
        EXPECT_EQ(config.IsAntiAddictionEnable(), c.antiAddiction) << c.flag;
    }
}

// Here the bits are 1 for Facebook, 2 for Google and 4 for Twitter, so 3 means the first two. The
// combined check holds as soon as one provider is enabled.
TEST(SdkConfigTest, LoginProvidersAreEnabledByTheirBitsOfTheFlag) {
    struct Case {
        std::int32_t flag;
        bool facebook, google, twitter, any;
    };
    const Case cases[] = {{0, false, false, false, false},
                          {4, false, false, true, true},
                          {3, true, true, false, true},
                          {2, false, true, false, true}};
    for (const Case& c : cases) {
        LoginSettingConfig config;
        config.LOGIN_ENABLE_FLAG = c.flag;
        EXPECT_EQ(config.IsFBLoginEnable(), c.facebook) << c.flag;
        EXPECT_EQ(config.IsGoogleLoginEnable(), c.google) << c.flag;
        EXPECT_EQ(config.IsTwitterLoginEnable(), c.twitter) << c.flag;
        EXPECT_EQ(config.IsLoginEnable(), c.any) << c.flag;
    }
}

// Matching is case-sensitive and the accepted spellings are not uniform: "Facebook" is mixed case
// while "GOOGLE" and "TWITTER" are upper case. Callers must treat -1 as not found and not use it
// as a layer.
TEST(SdkConfigTest, NameLayersMatchExactlyAndAnythingElseIsMinusOne) {
    EXPECT_EQ(SDKNameConstantHelper::GetSDKNameLayer("热云"), 1);
    EXPECT_EQ(SDKNameConstantHelper::GetSDKNameLayer("深度转化"), 2);
    EXPECT_EQ(SDKNameConstantHelper::GetSDKNameLayer("AppFlyer"), 3);
    EXPECT_EQ(SDKNameConstantHelper::GetSDKNameLayer("防沉迷"), 4);
    EXPECT_EQ(SDKNameConstantHelper::GetSDKNameLayer("appflyer"), -1);
    EXPECT_EQ(SDKLoginConstantHelper::GetSDKNameLayer("Facebook"), 1);
    EXPECT_EQ(SDKLoginConstantHelper::GetSDKNameLayer("GOOGLE"), 2);
    EXPECT_EQ(SDKLoginConstantHelper::GetSDKNameLayer("TWITTER"), 3);
    EXPECT_EQ(SDKLoginConstantHelper::GetSDKNameLayer("facebook"), -1);
    EXPECT_EQ(SDKLoginConstantHelper::GetSDKNameLayer(""), -1);
}

TEST(SdkConfigTest, ANewInitRecordWritesItsMembersInOrderWithoutTheNullOnes) {
    // The adjacent literals join into one line of JSON, so the comparison fixes the order of the
    // members as well as their defaults. Null members such as adSettingConfig and TA_EVENT_URL do
    // not appear.
    EXPECT_EQ(Corvane::Utils::JsonUtil::ToString(NativeInitConfig().ToJsonTree()),
              R"({"AF_APP_ID":"","ANTI_ADDICTION_APP_ID":"","ANTI_ADDICTION_APP_SECRET":"","ANTI_AUTO_LOGIN":false,)"
              R"("APP_CHANNEL":"","APP_NAME":"","APPLE_APP_ID":"","DEEP_CONVERSION_APP_ID":"","FB_ENABLE":false,)"
              R"("FIREBASE_ENABLE":false,"GOOGLE_SERVICES_PATH":"","isDebugVersion":false,"logAdEventAuto":false,)"
              R"("OTHER_ENABLE_FLAG":0,"platformEnum":0,"RY_TRACKING_APP_ID":"","TA_ENABLE":false,)"
              R"("useCustomerActivity":false})");

    NativeInitConfig config;
    config.adSettingConfig = std::make_shared<AdSettingConfig>();
    config.TA_EVENT_URL = "https://ta.example/report";
    const Corvane::Utils::Json tree = config.ToJsonTree();
    // A member that was left out takes its fixed place once it is set, here ahead of all the
    // others, and is not appended at the end.
    EXPECT_EQ(tree.begin().key(), "adSettingConfig");
    // The nested record starts TA_EVENT_APP_ID and TA_EVENT_URL as empty texts, so they are
    // written, whereas the outer record starts them as null and leaves them out.
    EXPECT_EQ(tree["adSettingConfig"].dump(),
              R"({"_adType":-1,"ABU_AD_APP_ID":"","FACEBOOK_APP_ID":"","GDT_APP_ID":"","isDebugVersion":false,)"
              R"("MAX_AAR_IMPLEMENT_CUSTMENT":false,"MAX_APPLOVIN_KEY":"","MAX_GOOGLE_ADS_APP_KEY":"",)"
              R"("MTG_APP_ID":"","MTG_APP_KEY":"","TA_ENABLE":false,"TA_EVENT_APP_ID":"","TA_EVENT_URL":"",)"
              R"("TOPON_APP_ID":"","TOPON_APP_KEY":"","TT_AD_APP_ID":""})");
    EXPECT_EQ(tree["TA_EVENT_URL"], "https://ta.example/report");
    EXPECT_FALSE(tree.contains("TA_EVENT_APP_ID"));
}

TEST(SdkConfigTest, ConfigurationPathsJoinFolderAndName) {
    EXPECT_EQ(NativeConfig::ANDROID_INIT_CONFIG_LOAD_PATH, "TyvoSdkConfig/Android/TYVO_INIT_CONFIG_ANDROID");
    EXPECT_EQ(NativeConfig::IOS_INIT_CONFIG_LOAD_PATH, "TyvoSdkConfig/iOS/TYVO_INIT_CONFIG_IOS");
    EXPECT_EQ(NativeConfig::ANDROID_AD_CONFIG_LOAD_PATH, "TyvoSdkConfig/Android/TYVO_AD_CONFIG_ANDROID");
    EXPECT_EQ(NativeConfig::IOS_AD_CONFIG_LOAD_PATH, "TyvoSdkConfig/iOS/TYVO_AD_CONFIG_IOS");
}

TEST(SdkConfigTest, TheLoggerWritesEachLevelAndFormatsItsPlaceholders) {
    Engine::ConsoleCapture console;
    Common::YLogger::Log("plain");
    Common::YLogger::LogFormat("a{0}b", 7);
    Common::YLogger::LogWarning("careful");
    // Placeholders are filled by index and not by position, so "{1}-{0}" with "x" and "y" gives
    // "y-x".
    Common::YLogger::LogWarningFormat("{1}-{0}", "x", "y");
    Common::YLogger::LogError("bad");
    // A bool is written with a capital letter, unlike the lower-case form that C++ streams give
    // with boolalpha.
    Common::YLogger::LogErrorFormat("flag {0}", true);
    EXPECT_THAT(console.Texts(Engine::LogType::Log), ElementsAre("plain", "a7b"));
    EXPECT_THAT(console.Texts(Engine::LogType::Warning), ElementsAre("careful", "y-x"));
    EXPECT_THAT(console.Texts(Engine::LogType::Error), ElementsAre("bad", "flag True"));
}

// A marker whose instances say their key, as back ends say their provider.
struct Keyed {
    explicit Keyed(Login::YLoginTypeEnum type) : m_Type(type) {}
    Login::YLoginTypeEnum GetLoginType() const { return m_Type; }
    Login::YLoginTypeEnum m_Type;
};

TEST(SdkConfigTest, AKeyedRegistryKeepsTableOrderAndRefusesASecondEntryOfOneKey) {
    int made = 0;
    // Builds a table entry whose factory counts its calls. The counter is captured by reference
    // and must outlive the entries, while the key is copied into the factory.
    const auto entry = [&made](std::string name, Login::YLoginTypeEnum type) {
        return Registration<Keyed>{std::move(name), [&made, type] {
                                       ++made;
                                       return std::make_shared<Keyed>(type);
                                   }};
    };
    // The registry learns a key from a finished instance, so it has to run an entry's factory
    // before it can tell whether the key is taken.
    const auto keyOf = [](const Keyed& keyed) {
        return keyed.GetLoginType();
    };
    const KeyedRegistry<Login::YLoginTypeEnum, Keyed> registry(
        {entry("Google", Login::YLoginTypeEnum::GOOGLE), entry("Facebook", Login::YLoginTypeEnum::FACEBOOK)}, keyOf);
    ASSERT_EQ(registry.All().size(), 2U);
    // The entries keep the order of the table they came from, so Google, listed first, is also
    // first here.
    EXPECT_EQ(registry.All()[0].first, Login::YLoginTypeEnum::GOOGLE);
    EXPECT_NE(registry.Find(Login::YLoginTypeEnum::FACEBOOK), nullptr);
    EXPECT_EQ(registry.Find(Login::YLoginTypeEnum::TWITTER), nullptr);

    // The registry above has already run two factories, so the count starts again for the failing
    // table.
    made = 0;
    try {
        KeyedRegistry<Login::YLoginTypeEnum, Keyed>({entry("A", Login::YLoginTypeEnum::TWITTER),
                                                     entry("B", Login::YLoginTypeEnum::TWITTER),
                                                     entry("C", Login::YLoginTypeEnum::GOOGLE)},
                                                    keyOf);
        ADD_FAILURE() << "a duplicate key was accepted";
    } catch (const Engine::ArgumentException& error) {
        // The message gives the key as its number, 3 for TWITTER, and then the name of the entry
        // that was refused, which points to B and not to A.
        EXPECT_THAT(error.Message(), HasSubstr("An item with the same key has already been added. Key: 3 (B)"));
    }
    // A and B are both made, because B's key is not known before that. The exception comes before
    // C's factory is reached.
    EXPECT_EQ(made, 2) << "registration stops at the duplicate";
}

TEST(SdkConfigTest, NoClassOfTheFrameworkIsAnInjectorABridgeOrALoginOrAnalyticsBackEnd) {
    // These tables are empty until an application or a test fills them, so code that walks them
    // must cope with no entries.
    EXPECT_THAT(SdkRegistrations::Injectors(), IsEmpty());
    EXPECT_THAT(SdkRegistrations::AppleBridges(), IsEmpty());
    EXPECT_THAT(SdkRegistrations::LoginBackEnds(), IsEmpty());
    EXPECT_THAT(SdkRegistrations::EventBackEnds(), IsEmpty());
}

} // namespace
} // namespace SDK
