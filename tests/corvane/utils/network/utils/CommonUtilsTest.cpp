/*
 * Checks that one name, IsNullOrEmpty, answers for texts and for containers, given as a reference
 * or a pointer.
 */
#include "corvane/utils/network/utils/CommonUtils.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Corvane::Utils::Network::CommonUtils;

TEST(NetworkCommonUtilsTest, TextIsEmptyWhenNullOrWithoutCharacters) {
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(""));
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(Engine::NullableString()));
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(std::string()));
    // A blank is a character, so whitespace is not trimmed away before the test.
    EXPECT_FALSE(CommonUtils::IsNullOrEmpty(" "));
    EXPECT_FALSE(CommonUtils::IsNullOrEmpty(std::string("a")));
}

TEST(NetworkCommonUtilsTest, CollectionIsEmptyWhenAbsentOrWithoutElements) {
    const std::vector<int> none;
    const std::vector<int> one{1};
    const std::map<int, int> table{{1, 2}};
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(none));
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(&none));
    // The cast gives the null pointer a container type; a bare nullptr is taken as text above.
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_FALSE(CommonUtils::IsNullOrEmpty(one));
    EXPECT_FALSE(CommonUtils::IsNullOrEmpty(&table));
}

} // namespace
