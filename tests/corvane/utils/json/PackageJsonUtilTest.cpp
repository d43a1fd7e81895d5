/*
 * Pins the exact JSON that the shared PackageJsonUtil instance writes and what it makes of JSON it
 * reads, mostly with the Profile and Inner records. Null members are left out when writing, and a
 * null or missing member leaves the record's default in place when reading. Unlike JsonUtil, the
 * converter lets its exceptions through, and their type tells text that is not valid JSON from a
 * value of the wrong kind.
 */
#include "corvane/utils/json/PackageJsonUtil.h"

#include "corvane/utils/json/JsonTestRecords.h"
#include "engine/io/JsonReader.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace Corvane::Utils::JsonTesting {
namespace {

const PackageJsonUtil& Convert() {
    return PackageJsonUtil::s_Instance;
}

TEST(PackageJsonUtilTest, WritesCompactTextInMemberOrderWithoutNullMembers) {
    // The whole text is compared, so spacing, member order and the absence of name, rank and extra
    // all count.
    EXPECT_EQ(Convert().ToString(SampleProfile()),
              R"({"id":7,"title":"t","nick_name":"nick","active":true,"kind":2,"ratio":0.1,"score":2.5,"retries":3,)"
              R"("inner":{"level":3},"history":[{"level":1,"note":"a"}],"counts":{"b":2}})");
}

TEST(PackageJsonUtilTest, WritesNullablesThatHoldAValueAsTheValue) {
    Profile profile;
    // Empty and zero are values, not null, so both members must be written.
    profile.name = "";
    profile.rank = 0;
    profile.extra = std::make_shared<Inner>(Inner{9, "n"});
    const std::string text = Convert().ToString(profile);
    EXPECT_NE(text.find(R"("name":"")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("rank":0,"extra":{"level":9,"note":"n"})"), std::string::npos) << text;
}

TEST(PackageJsonUtilTest, WritesDerivedRecordsWithTheirBaseMembersFirst) {
    // The note inherited from Inner stays unset and is therefore missing from the text.
    Badge badge;
    badge.level = 2;
    badge.label = "gold";
    EXPECT_EQ(Convert().ToString(badge), R"({"level":2,"label":"gold"})");
}

TEST(PackageJsonUtilTest, WritesBrokenUtf8WithReplacementCharacters) {
    Inner inner;
    // The byte FF cannot occur in UTF-8. It is replaced by U+FFFD, the bytes EF BF BD, and writing
    // goes on instead of raising.
    inner.note = std::string("a\xff");
    EXPECT_EQ(Convert().ToString(inner), "{\"level\":0,\"note\":\"a\xEF\xBF\xBD\"}");
}

TEST(PackageJsonUtilTest, ReadingKeepsDefaultsForNullMissingAndUnknownMembers) {
    // An explicit null acts like a missing member: title stays "abc" and retries stays 3. The
    // unknown member holds nested values, which must be skipped as a whole.
    const auto profile = Convert().ToObject<Profile>(
        R"({"id":5,"name":null,"title":null,"nick_name":"n","retries":null,"unknown":[1,{"x":2}],"rank":3,)"
        R"("extra":{"level":9},"inner":null,"history":[{"level":4,"note":null}],"counts":{"x":1},"ratio":0.25})");
    EXPECT_EQ(profile.id, 5);
    EXPECT_TRUE(profile.name.IsNull());
    EXPECT_EQ(profile.title, "abc");
    EXPECT_EQ(profile.nickName, "n");
    EXPECT_EQ(profile.retries, 3);
    EXPECT_EQ(profile.rank, 3);
    ASSERT_NE(profile.extra, nullptr);
    EXPECT_EQ(profile.extra->level, 9);
    EXPECT_EQ(profile.inner.level, 0);
    ASSERT_EQ(profile.history.size(), 1u);
    EXPECT_EQ(profile.history[0].level, 4);
    EXPECT_TRUE(profile.history[0].note.IsNull());
    EXPECT_EQ(profile.counts, (std::map<std::string, int>{{"x", 1}}));
    EXPECT_EQ(profile.ratio, 0.25f);
    EXPECT_EQ(profile.score, 0);
    EXPECT_FALSE(profile.active);
}

TEST(PackageJsonUtilTest, WrittenTextReadsBackToTheSameText) {
    const std::string text = Convert().ToString(SampleProfile());
    // Texts are compared, not records, so a member lost in either direction shows up as a
    // difference.
    EXPECT_EQ(Convert().ToString(Convert().ToObject<Profile>(text)), text);
}

TEST(PackageJsonUtilTest, NullTextGivesTheDefaultOrNone) {
    // A plain record has no way to be null and falls back to its defaults, while an optional or a
    // pointer stays empty. An empty object does create a record, as the last line shows.
    EXPECT_EQ(Convert().ToObject<Profile>("null").title, "abc");
    EXPECT_EQ(Convert().ToObject<std::optional<Profile>>("null"), std::nullopt);
    EXPECT_EQ(Convert().ToObject<std::shared_ptr<Profile>>("null"), nullptr);
    EXPECT_NE(Convert().ToObject<std::shared_ptr<Profile>>("{}"), nullptr);
}

TEST(PackageJsonUtilTest, MalformedTextAndValuesOfTheWrongKindRaise) {
    // Text that cannot be parsed, including 300 unclosed brackets, raises the reader's own
    // exception type.
    for (const std::string& content :
         {std::string("{x"), std::string(R"({"id":1}x)"), std::string("   "), R"({"inner":)" + std::string(300, '[')}) {
        EXPECT_THROW(Convert().ToObject<Profile>(content), Engine::JsonException) << content;
    }
    // These all parse, so the failure comes later, when a value is converted. Nothing is coerced:
    // 1 is not taken for true, nor 5 for a string.
    const char* contents[] = {
        "[1]",
        "5",
        R"({"id":"x"})",
        R"({"name":5})",
        R"({"history":{}})",
        R"({"counts":[1]})",
        R"({"inner":[]})",
        R"({"active":1})",
    };
    for (const char* content : contents) {
        EXPECT_THROW(Convert().ToObject<Profile>(content), Json::exception) << content;
    }
}

} // namespace
} // namespace Corvane::Utils::JsonTesting
