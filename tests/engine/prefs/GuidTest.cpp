/*
 * Draws a thousand identifiers and checks the text form of each and that no two are equal.
 */
#include "engine/prefs/Guid.h"

#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(GuidTest, NewIdentifiersAreVersionFourInTheStandardFormAndDiffer) {
    // The fixed 4 is the version digit. The digits 8, 9, a and b are those whose top two bits are
    // 10, the variant.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        ASSERT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    // The set drops duplicates, so a single repeat would leave 999.
    EXPECT_EQ(seen.size(), 1000U);
}

} // namespace
} // namespace Engine
