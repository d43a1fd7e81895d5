/*
 * Checks how sorting layers, sorting orders and object layers are spread over a tree of objects.
 * Each test builds children under a common root, calls one RendererUtil function on the tree and
 * reads the values back from the parts. The auto-increment tests pin down the order in which parts
 * are numbered, which parts are passed over, and what number comes back; the plain sort and layer
 * tests check that every part or object built in the tree is reached. Creation order matters,
 * because siblings are numbered by their place in the tree.
 */
#include "corvane/utils/renderer/RendererUtil.h"

#include "corvane/utils/renderer/RenderSortingAddition.h"
#include "engine/base/Exception.h"
#include "engine/render/Canvas.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Utils {
namespace {

using Engine::GameObject;

// Layer and order are compared as one value, so a part with the right order on the wrong layer
// still fails. The stream operator makes a failure print as, for example, UI:10.
struct Sorted {
    std::string layer;
    std::int32_t order;
    friend bool operator==(const Sorted&, const Sorted&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Sorted& s) { return out << s.layer << ":" << s.order; }
};

template <class T>
Sorted SortOf(const T* part) {
    return {part->sortingLayerName(), part->sortingOrder()};
}

// Each part gets a child object of its own, so the order of the calls is the order of the siblings
// that the numbering tests rely on.
template <class T>
T* AddPart(GameObject* parent, const char* name, std::int32_t order = 0) {
    auto* part = GameObject::Create(name, parent->GetTransform())->AddComponent<T>();
    part->SetSortingOrder(order);
    return part;
}

// The addition goes on the same object as the part it is meant to shift.
RenderSortingAddition* AddAddition(Engine::Component* part, bool isOverride, std::int32_t addition) {
    auto* component = part->GetGameObject()->AddComponent<RenderSortingAddition>();
    component->IsOverride = isOverride;
    component->SortOrderAddition = addition;
    return component;
}

class RendererUtilTest : public Testing::StaticsFixture {
protected:
    GameObject* root = nullptr;

    void SetUp() override {
        StaticsFixture::SetUp();
        root = GameObject::Create("root");
    }
};

// Starting at 10, the sprites take 10 and 11, the enabled particles 12 and the canvas 13, which
// makes four parts. The canvas is created between the two sprites to show that the kind of part
// decides before the place in the tree does. The disabled particles use up no number and keep both
// their layer and their order of 77.
TEST_F(RendererUtilTest, AutoIncrementStacksSpritesThenEnabledParticlesThenCanvases) {
    auto* sprite1 = AddPart<Engine::SpriteRenderer>(root, "sprite1");
    auto* enabledParticles = AddPart<Engine::ParticleSystemRenderer>(root, "particles on");
    auto* disabledParticles = AddPart<Engine::ParticleSystemRenderer>(root, "particles off", 77);
    disabledParticles->SetEnabled(false);
    auto* canvas = AddPart<Engine::Canvas>(root, "canvas");
    auto* sprite2 = AddPart<Engine::SpriteRenderer>(root, "sprite2");

    EXPECT_EQ(RendererUtil::SetRendererSortAutoIncrement(root, "UI", 10), 4);
    // The parentheses are needed because the macro would otherwise split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(SortOf(sprite1), (Sorted{"UI", 10}));
    EXPECT_EQ(SortOf(sprite2), (Sorted{"UI", 11}));
    EXPECT_EQ(SortOf(enabledParticles), (Sorted{"UI", 12}));
    EXPECT_EQ(SortOf(canvas), (Sorted{"UI", 13}));
    EXPECT_EQ(SortOf(disabledParticles), (Sorted{"Default", 77}));
}

// Unlike sprites, particles are numbered backwards: B, created last, gets 0 and A gets 1. The
// start is left out here, and the numbering then begins at 0.
TEST_F(RendererUtilTest, AutoIncrementTakesParticlesFromTheLastToTheFirst) {
    auto* a = AddPart<Engine::ParticleSystemRenderer>(root, "A");
    auto* b = AddPart<Engine::ParticleSystemRenderer>(root, "B");
    EXPECT_EQ(RendererUtil::SetRendererSortAutoIncrement(root, "FX"), 2);
    EXPECT_EQ(SortOf(b), (Sorted{"FX", 0}));
    EXPECT_EQ(SortOf(a), (Sorted{"FX", 1}));
}

TEST_F(RendererUtilTest, AutoIncrementReachesInactiveObjectsParentFirst) {
    auto* own = root->AddComponent<Engine::SpriteRenderer>();
    GameObject* hidden = GameObject::Create("hidden", root->GetTransform());
    hidden->SetActive(false);
    // This sprite sits under an inactive object and before "after" in the tree. The walk finishes
    // a child's subtree before going on to the next sibling, so the orders are 1 for the root, 2
    // for this one and 3 for the last.
    auto* deep = AddPart<Engine::SpriteRenderer>(hidden, "deep");
    auto* after = AddPart<Engine::SpriteRenderer>(root, "after");
    EXPECT_EQ(RendererUtil::SetRendererSortAutoIncrement(root, "L", 1), 3);
    EXPECT_EQ(own->sortingOrder(), 1);
    EXPECT_EQ(deep->sortingOrder(), 2);
    EXPECT_EQ(after->sortingOrder(), 3);
}

struct AdditionCase {
    const char* name;
    bool isOverride;
    std::int32_t addition;
    std::vector<std::int32_t> orders; // the sprite with the addition first, then a plain one
    std::int32_t result;
};

class AutoIncrementAdditionTest : public RendererUtilTest, public ::testing::WithParamInterface<AdditionCase> {};

// An addition moves its own part only; the next part still gets the next plain number. In Plus5
// the first sprite lands on 0 + 5 = 5 and the second on 1. The result is then 5, the highest
// offset from the start, rather than the count of 2. A negative or zero addition does not pull the
// result below the count.
TEST_P(AutoIncrementAdditionTest, AnOverridingAdditionShiftsItsPartAndWidensTheResult) {
    const AdditionCase& c = GetParam();
    auto* shifted = AddPart<Engine::SpriteRenderer>(root, "shifted");
    AddAddition(shifted, c.isOverride, c.addition);
    auto* plain = AddPart<Engine::SpriteRenderer>(root, "plain");
    EXPECT_EQ(RendererUtil::SetRendererSortAutoIncrement(root, "L", 0), c.result);
    EXPECT_THAT((std::vector{shifted->sortingOrder(), plain->sortingOrder()}), ::testing::ElementsAreArray(c.orders));
}

// The case names become part of the test names, where GoogleTest does not accept spaces, hence the
// run-together words.
INSTANTIATE_TEST_SUITE_P(Additions, AutoIncrementAdditionTest,
                         ::testing::Values(AdditionCase{"Plus5", true, 5, {5, 1}, 5},
                                           AdditionCase{"NotOverriding", false, 5, {0, 1}, 2},
                                           AdditionCase{"Negative", true, -4, {-4, 1}, 2},
                                           AdditionCase{"Zero", true, 0, {0, 1}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererUtilTest, AutoIncrementWithOneOverridingSpriteGivesItsAddition) {
    auto* sprite = root->AddComponent<Engine::SpriteRenderer>();
    AddAddition(sprite, true, 5);
    EXPECT_EQ(RendererUtil::SetRendererSortAutoIncrement(root, "L", 0), 5);
    EXPECT_EQ(sprite->sortingOrder(), 5);
}

TEST_F(RendererUtilTest, AutoIncrementAppliesAdditionsToParticlesAndCanvasesToo) {
    auto* particles = AddPart<Engine::ParticleSystemRenderer>(root, "p");
    AddAddition(particles, true, 3);
    auto* canvas = AddPart<Engine::Canvas>(root, "c");
    AddAddition(canvas, true, 10);
    // The particles take 100 + 0 + 3 = 103 and the canvas 100 + 1 + 10 = 111. The result of 11 is
    // the canvas's offset from the start and does not include the start itself.
    EXPECT_EQ(RendererUtil::SetRendererSortAutoIncrement(root, "L", 100), 11);
    EXPECT_EQ(particles->sortingOrder(), 103);
    EXPECT_EQ(canvas->sortingOrder(), 111);
}

TEST_F(RendererUtilTest, AutoIncrementOnATreeWithNothingToPlaceGivesZero) {
    // Disabled particles are the only part in the tree, so nothing is numbered and the start of 9
    // does not show in the result.
    AddPart<Engine::ParticleSystemRenderer>(root, "off")->SetEnabled(false);
    EXPECT_EQ(RendererUtil::SetRendererSortAutoIncrement(root, "L", 9), 0);
}

TEST_F(RendererUtilTest, OrdersWrapAtThe32BitLimit) {
    auto* first = AddPart<Engine::SpriteRenderer>(root, "first");
    auto* second = AddPart<Engine::SpriteRenderer>(root, "second");
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    // The second order is one past the largest 32-bit value and must come out as the smallest one,
    // while the result still counts two parts.
    EXPECT_EQ(RendererUtil::SetRendererSortAutoIncrement(root, "L", top), 2);
    EXPECT_EQ(first->sortingOrder(), top);
    EXPECT_EQ(second->sortingOrder(), std::numeric_limits<std::int32_t>::min());
}

struct SortCase {
    const char* name;
    bool keepChange;
    std::int32_t expected;
};

class SetRendererSortTest : public RendererUtilTest, public ::testing::WithParamInterface<SortCase> {};

// Every part begins at 3 and is given 2: keeping the change adds up to 5, replacing gives 2. The
// addition of 50 must not show in either mode, and the disabled particles are changed too, unlike
// in the auto-increment.
TEST_P(SetRendererSortTest, SetsOrShiftsEveryPartIgnoringAdditions) {
    const SortCase& c = GetParam();
    auto* sprite = AddPart<Engine::SpriteRenderer>(root, "sprite", 3);
    AddAddition(sprite, true, 50);
    auto* on = AddPart<Engine::ParticleSystemRenderer>(root, "on", 3);
    auto* off = AddPart<Engine::ParticleSystemRenderer>(root, "off", 3);
    off->SetEnabled(false);
    auto* canvas = AddPart<Engine::Canvas>(root, "canvas", 3);
    RendererUtil::SetRendererSort(root, "Top", 2, c.keepChange);
    for (const Sorted& sorted : {SortOf(sprite), SortOf(on), SortOf(off), SortOf(canvas)}) {
        EXPECT_EQ(sorted, (Sorted{"Top", c.expected}));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SetRendererSortTest,
                         ::testing::Values(SortCase{"KeepChange", true, 5}, SortCase{"Replace", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererUtilTest, SetAllLayerReachesEveryObjectOfTheTree) {
    GameObject* child = GameObject::Create("child", root->GetTransform());
    GameObject* hidden = GameObject::Create("hidden", child->GetTransform());
    hidden->SetActive(false);
    GameObject* sibling = GameObject::Create("sibling", root->GetTransform());
    // A second top-level object shows that the walk stays inside the given tree.
    GameObject* outside = GameObject::Create("outside");
    RendererUtil::SetAllLayer(root->GetTransform(), 5);
    for (const GameObject* object : {root, child, hidden, sibling}) {
        EXPECT_EQ(object->Layer(), 5) << object->Name();
    }
    EXPECT_EQ(outside->Layer(), 0);
}

TEST_F(RendererUtilTest, ATreeMustBeGiven) {
    EXPECT_THROW(RendererUtil::SetAllLayer(nullptr, 1), Engine::NullReferenceException);
    EXPECT_THROW(RendererUtil::SetRendererSort(nullptr, "L", 1), Engine::NullReferenceException);
    EXPECT_THROW(RendererUtil::SetRendererSortAutoIncrement(nullptr, "L"), Engine::NullReferenceException);
}

} // namespace
} // namespace Corvane::Utils
