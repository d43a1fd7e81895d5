/*
 * Exercises the helpers for emptiness checks, list walking, list copying and component lookup up a
 * transform hierarchy. Plain containers are enough for the first three, which are tried with null,
 * empty and filled input. The lookup needs live engine objects, so its fixture builds a
 * three-level chain, and the test adds components step by step to see the answer move outward.
 */
#include "corvane/utils/common/CommonUtils.h"

#include "engine/scene/MonoBehaviour.h"
#include "support/StaticsFixture.h"

#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Utils::CommonTesting {

// Component with no behaviour of its own, so that a lookup can find only the instances a test
// adds.
class Marker : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Marker)
};
ENGINE_DEFINE_TYPE(Marker, Engine::Type::Class<Marker>("Corvane.Testing", "Marker").Base<Engine::MonoBehaviour>())

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(CommonUtilsTest, IsNullOrEmpty) {
    const std::vector<int>* none = nullptr;
    const std::vector<int> empty;
    const std::vector<int> one{1};
    const std::map<int, int> table{{1, 2}};
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(none));
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(&empty));
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(empty));
    EXPECT_FALSE(CommonUtils::IsNullOrEmpty(&one));
    EXPECT_FALSE(CommonUtils::IsNullOrEmpty(one));
    EXPECT_FALSE(CommonUtils::IsNullOrEmpty(table));

    // The string side treats a bare null, a NullableString without a value and a zero-length
    // string alike. Whitespace counts as content, so " " is not empty.
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(Engine::NullableString()));
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(""));
    EXPECT_TRUE(CommonUtils::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(CommonUtils::IsNullOrEmpty("a"));
    EXPECT_FALSE(CommonUtils::IsNullOrEmpty(std::string(" ")));
}

TEST(CommonUtilsTest, IterateListRereadsTheCountBeforeEveryStep) {
    std::vector<int> list{1, 2, 3};
    std::vector<int> visited;
    CommonUtils::IterateList(list, [&](const int& value) {
        visited.push_back(value);
        // This bound ends the walk: 1 and 2 append 11 and 12, which append nothing more. Without
        // it every visit would add another element. The reference must not be read after
        // push_back, which may reallocate.
        if (value < 3) {
            list.push_back(value + 10); // may move the storage under the walk
        }
    });
    EXPECT_THAT(visited, ElementsAre(1, 2, 3, 11, 12));

    list = {1, 2, 3, 4};
    visited.clear();
    // At index 1 the value 2 is erased and 3 slides into its place; the walk goes on to index 2,
    // which now holds 4.
    CommonUtils::IterateList(&list, [&](const int& value) {
        visited.push_back(value);
        if (value == 2) {
            list.erase(list.begin() + 1);
        }
    });
    EXPECT_THAT(visited, ElementsAre(1, 2, 4)) << "the element moving into the removed place is skipped";
}

TEST(CommonUtilsTest, IterateListWithoutListOrAction) {
    const std::vector<std::string>* none = nullptr;
    int calls = 0;
    CommonUtils::IterateList(none, [&](const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0);
    const std::vector<std::string> list{"a"};
    EXPECT_THROW(CommonUtils::IterateList(list, nullptr), Engine::ArgumentNullException);
    // The missing action is reported even when there is no list to walk.
    EXPECT_THROW(CommonUtils::IterateList(none, nullptr), Engine::ArgumentNullException);
}

TEST(CommonUtilsTest, CopyList) {
    std::vector<std::string> list{"b", "a", "b"};
    std::vector<std::string> copy = CommonUtils::CopyList(&list);
    list[0] = "changed";
    EXPECT_THAT(copy, ElementsAre("b", "a", "b"));
    const std::vector<std::string>* none = nullptr;
    EXPECT_THAT(CommonUtils::CopyList(none), IsEmpty());
}

class FindRootTest : public Testing::StaticsFixture {
protected:
    // root <- middle <- leaf
    void SetUp() override {
        // The base fixture is set up before any engine object is created.
        StaticsFixture::SetUp();
        root = Engine::GameObject::Create("root");
        middle = Engine::GameObject::Create("middle");
        leaf = Engine::GameObject::Create("leaf");
        middle->GetTransform()->SetParent(root->GetTransform());
        leaf->GetTransform()->SetParent(middle->GetTransform());
    }

    Engine::GameObject* root = nullptr;
    Engine::GameObject* middle = nullptr;
    Engine::GameObject* leaf = nullptr;
};

TEST_F(FindRootTest, AnswersTheOutermostComponentOnThePath) {
    EXPECT_EQ(CommonUtils::FindRoot<Marker>(leaf->GetTransform()), nullptr);
    EXPECT_EQ(CommonUtils::FindRoot<Marker>(nullptr), nullptr);

    auto* own = leaf->AddComponent<Marker>();
    EXPECT_EQ(CommonUtils::FindRoot<Marker>(leaf->GetTransform()), own) << "the start counts";

    // The marker on middle lies between two others, so stopping at the nearest ancestor would give
    // the wrong answer here.
    middle->AddComponent<Marker>();
    auto* outermost = root->AddComponent<Marker>();
    EXPECT_EQ(CommonUtils::FindRoot<Marker>(leaf->GetTransform()), outermost);
    // Each object on the path has a Transform, so this search ends at the very top.
    EXPECT_EQ(CommonUtils::FindRoot<Engine::Transform>(leaf->GetTransform()), root->GetTransform());
}

} // namespace
} // namespace Corvane::Utils::CommonTesting
