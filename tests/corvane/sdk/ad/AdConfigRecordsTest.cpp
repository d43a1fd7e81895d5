#include "corvane/sdk/ad/NativeAdCacheConfig.h"
#include "corvane/sdk/ad/NativeAdConfig.h"
#include "corvane/sdk/ad/NativeAdData.h"
#include "corvane/sdk/ad/NativeAdKeyConfig.h"
#include "corvane/sdk/ad/NativeAdSettingConfig.h"
#include "corvane/utils/json/JsonUtil.h"
#include "engine/base/Console.h"
#include "support/StaticsFixture.h"

#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SDK::Ad {
namespace {

using Corvane::Utils::JsonUtil;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A network's AD record, as a back end of a real network would declare one.
class MaxAdConfig : public NativeAdConfig {
public:
    AdPlatformType GetAdPlatformType() const override { return AdPlatformType::MAX; }
    static constexpr auto JsonFields() { return NativeAdConfig::JsonFields(); }
};

class AdConfigRecordsTest : public Testing::StaticsFixture {
protected:
    Engine::ConsoleCapture console;
};

TEST_F(AdConfigRecordsTest, AnAdRecordReadsItsTablesAndNetworkSettings) {
    const auto config = JsonUtil::ToObject<MaxAdConfig>(
        R"({"adKeyConfig":"[]","platformConfig":[{"adPlatformType":2,"keyValue":{"common_app_id":"a1","x":null}},)"
        R"({"keyValue":null}],"unknown":1})");
    EXPECT_EQ(config.GetConfigType(), YConfigType::AD);
    EXPECT_EQ(config.adKeyConfig, "[]");
    EXPECT_EQ(config.adCacheConfig, "");
    ASSERT_TRUE(config.platformConfig.has_value());
    ASSERT_EQ(config.platformConfig->size(), 2U);
    const AdPlatformConfig& max = (*config.platformConfig)[0];
    EXPECT_EQ(max.adPlatformType, AdPlatformType::MAX);
    ASSERT_TRUE(max.keyValue.has_value());
    EXPECT_EQ(max.keyValue->at("common_app_id"), "a1");
    EXPECT_TRUE(max.keyValue->at("x").IsNull());
    EXPECT_EQ((*config.platformConfig)[1].adPlatformType, AdPlatformType::ADMOB) << "the default network is 0";
    EXPECT_FALSE((*config.platformConfig)[1].keyValue.has_value());
    EXPECT_FALSE(MaxAdConfig().platformConfig.has_value());
    EXPECT_THAT(console.Texts(), IsEmpty());
}

TEST_F(AdConfigRecordsTest, TableRowsKeepNullForTheValuesTheyLackAndTheDataRecordRoundTrips) {
    const auto key = JsonUtil::ToObject<NativeAdKeyConfig>(R"({"id":"k1","network":"max"})");
    EXPECT_EQ(key.id, "k1");
    EXPECT_TRUE(key.key.IsNull());
    EXPECT_EQ(key.network, "max");
    const auto cache = JsonUtil::ToObject<NativeAdCacheConfig>(R"({"isAutoLoad":"true","keys":"k1,k2"})");
    EXPECT_EQ(cache.isAutoLoad, "true");
    EXPECT_TRUE(cache.id.IsNull());
    EXPECT_EQ(JsonUtil::ToString(NativeAdSettingConfig{}), "{}");

    NativeAdData data;
    data.platformEnum = 4;
    data.adKeyConfig = R"([{"id":"k1"}])";
    const std::string text = JsonUtil::ToString(data);
    EXPECT_EQ(text, R"({"platformEnum":4,"adSettingConfig":"","adCacheConfig":"","adKeyConfig":"[{\"id\":\"k1\"}]",)"
                    R"("adGroupConfig":""})");
    const auto back = JsonUtil::ToObject<NativeAdData>(text);
    EXPECT_EQ(back.platformEnum, 4);
    EXPECT_EQ(back.adKeyConfig, data.adKeyConfig);

    // Data of the wrong shape is refused with the helper's error line and answers the defaults.
    const auto wrong = JsonUtil::ToObject<NativeAdData>(R"({"platformEnum":"four"})");
    EXPECT_EQ(wrong.platformEnum, 0);
    ASSERT_EQ(console.Texts(Engine::LogType::Error).size(), 1U);
    EXPECT_THAT(console.Texts(Engine::LogType::Error)[0], HasSubstr("JsonUtil ToObject Fail, error:"));
}

} // namespace
} // namespace SDK::Ad
