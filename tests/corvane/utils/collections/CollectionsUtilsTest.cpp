/*
 * Checks that a copied dictionary is independent of its source, keeps its entries, and comes back
 * empty for a null pointer.
 */
#include "corvane/utils/collections/CollectionsUtils.h"

#include <map>
#include <string>
#include <unordered_map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::Utils::CollectionsUtils;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

TEST(CollectionsUtilsTest, CopyDictionaryIsANewDictionaryWithTheSameEntries) {
    std::unordered_map<std::string, int> source{{"a", 1}, {"b", 2}};
    auto copy = CollectionsUtils::CopyDictionary(&source);
    // The source is changed only after copying, so a result sharing its storage would show 10 and
    // lack "b".
    source["a"] = 10;
    source.erase("b");
    EXPECT_THAT(copy, UnorderedElementsAre(Pair("a", 1), Pair("b", 2)));

    const std::map<int, std::string> ordered{{2, "two"}, {1, "one"}};
    EXPECT_EQ(CollectionsUtils::CopyDictionary(&ordered), ordered);
}

TEST(CollectionsUtilsTest, NullDictionaryCopiesAsEmpty) {
    const std::unordered_map<int, int>* none = nullptr;
    EXPECT_THAT(CollectionsUtils::CopyDictionary(none), IsEmpty());
}

} // namespace
