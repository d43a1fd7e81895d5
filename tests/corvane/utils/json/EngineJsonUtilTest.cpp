/*
 * Checks the converter that writes null members out as null, and that it reads records, derived
 * ones included, while raising on text of the wrong shape.
 */
#include "corvane/utils/json/EngineJsonUtil.h"

#include "corvane/utils/json/IJsonConvert.h"
#include "corvane/utils/json/JsonTestRecords.h"

#include <gtest/gtest.h>

namespace Corvane::Utils::JsonTesting {
namespace {

// Fails the build, not a test run, if the class stops meeting the converter concept.
static_assert(IJsonConvert<EngineJsonUtil>);

TEST(EngineJsonUtilTest, WritesEveryMemberNullOnesAsNull) {
    Inner inner;
    inner.level = 4;
    EXPECT_EQ(EngineJsonUtil::s_Instance.ToString(inner), R"({"level":4,"note":null})");
}

TEST(EngineJsonUtilTest, ReadsLikeThePackageConverter) {
    const auto badge = EngineJsonUtil::s_Instance.ToObject<Badge>(R"({"level":2,"note":null,"label":"gold"})");
    EXPECT_EQ(badge.level, 2);
    EXPECT_TRUE(badge.note.IsNull());
    EXPECT_EQ(badge.label, "gold");
    // Valid JSON, but an array where a record is expected.
    EXPECT_THROW(EngineJsonUtil::s_Instance.ToObject<Badge>("[]"), Json::exception);
}

} // namespace
} // namespace Corvane::Utils::JsonTesting
