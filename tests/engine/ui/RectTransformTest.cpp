/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a
 * rectangle and a local position, and back again. Most expectations rest on a 200 x 100 parent
 * whose pivot is its lower-left corner, so a child's local position reads as a distance from that
 * corner. The later tests change the parent's size, put a canvas in the parent's place, and carry
 * the result into world space.
 */
#include "engine/ui/RectTransform.h"

#include "engine/loop/Screen.h"
#include "engine/render/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "support/NearlyEqual.h"
#include "support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::ExpectNear;

class RectTransformTest : public Testing::StaticsFixture {
protected:
    // A 200 x 100 parent, its pivot at its lower-left corner.
    RectTransform* Parent() {
        auto* parent = GameObject::Create("parent")->AddComponent<RectTransform>();
        // This rectangle has no parent to stretch in, so its size delta alone is its size.
        parent->SetPivot({0, 0});
        parent->SetSizeDelta({200, 100});
        return parent;
    }
    RectTransform* Child(RectTransform* parent) {
        return GameObject::Create("child", parent)->AddComponent<RectTransform>();
    }
};

TEST_F(RectTransformTest, TheRectangleFollowsAnchorsPivotAndSizeInTheParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;
        Vector3 localPosition;
        Vector2 offsetMin, offsetMax;
    };
    // The size is the anchors' span plus the size delta. For "stretched with insets" that is 200 -
    // 30 by 100 - 20, or 170 x 80, and the centred pivot puts the rectangle's corner at (-85,
    // -40). The local position is the parent's centre (100, 50) plus (5, 0). The offsets are the
    // corners' distances from their anchors: 5 - 15 = -10 at the right, 5 + 15 = 20 at the left.
    const Case cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {20, 10},
         {-10, -5, 20, 10},
         {100, 50, 0},
         {-10, -5},
         {10, 5}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, 0},
         {-30, -20},
         {-85, -40, 170, 80},
         {105, 50, 0},
         {20, 10},
         {-10, -10}},
        {"lower-left corner, pivot top",
         {0, 0},
         {0, 0},
         {0, 1},
         {10, 20},
         {50, 30},
         {0, -30, 50, 30},
         {10, 20, 0},
         {10, -10},
         {60, 20}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}, {-100, 0, 200, 40}, {100, 0, 0}, {0, 0}, {0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* child = Child(Parent());
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.anchoredPosition);
        child->SetSizeDelta(c.sizeDelta);
        ExpectNear(child->rect(), c.rect);
        EXPECT_EQ(child->localPosition(), c.localPosition);
        EXPECT_EQ(child->offsetMin(), c.offsetMin);
        EXPECT_EQ(child->offsetMax(), c.offsetMax);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerEachAndSizeKeepsTheAnchors) {
    RectTransform* child = Child(Parent());
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({0, 0});
    child->SetOffsetMin({0, 37});
    child->SetOffsetMax({-250, -494});
    // The size delta becomes offsetMax - offsetMin, (-250, -531), which is more than the parent
    // has to give. The size of -50 x -431 stays negative and is not clamped to zero.
    ExpectNear(child->rect(), {-(200 - 250) * 0.5f, -(100 - 531) * 0.5f, 200 - 250, 100 - 531});
    EXPECT_EQ(child->offsetMin(), (Vector2{0, 37}));
    EXPECT_EQ(child->offsetMax(), (Vector2{-250, -494}));

    RectTransform* point = Child(Parent());
    point->SetAnchorMin({0, 0});
    point->SetAnchorMax({0.5f, 1});
    point->SetSizeWithCurrentAnchors({150, 60});
    // The anchors span 100 x 100 of the parent, so a size of 150 x 60 needs a delta of 50 and -40.
    EXPECT_EQ(point->sizeDelta(), (Vector2{50, -40}));
    ExpectNear(point->rect(), {-75, -30, 150, 60});
}

TEST_F(RectTransformTest, ChildrenFollowAParentThatChangesSize) {
    RectTransform* parent = Parent();
    RectTransform* child = Child(parent);
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    child->SetAnchoredPosition({-10, -10});
    EXPECT_EQ(child->localPosition(), (Vector3{190, 90, 0}));
    parent->SetSizeDelta({400, 300});
    EXPECT_EQ(child->localPosition(), (Vector3{390, 290, 0}));
    child->SetLocalPosition({100, 100, 7});
    // The upper-right anchor now lies at (400, 300), so setting the local position works back to
    // 100 - 400 and 100 - 300. The depth of 7 has no part in this and is kept.
    EXPECT_EQ(child->anchoredPosition(), (Vector2{-300, -200}));
    EXPECT_EQ(child->localPosition(), (Vector3{100, 100, 7}));
}

TEST_F(RectTransformTest, ACanvasWithoutARectangleParentCoversTheScreenInCanvasUnits) {
    Screen::SetResolution(1125, 2436);
    GameObject* root = GameObject::Create("UIRoot");
    auto* layout = root->AddComponent<RectTransform>();
    layout->SetAnchorMin({0, 0});
    layout->SetAnchorMax({1, 1});
    layout->SetSizeDelta({0, 0});
    root->AddComponent<Canvas>();
    ExpectNear(layout->rect(), {-562.5f, -1218, 1125, 2436});
    EXPECT_EQ(layout->position(), (Vector3{562.5f, 1218, 0}));

    auto* scaler = root->AddComponent<UI::CanvasScaler>();
    scaler->SetReferenceResolution({750, 1334});
    scaler->SetMatchWidthOrHeight(0);
    // A match of 0 scales by width alone: 1125 / 750 is 1.5, and 2436 / 1.5 gives a height of 1624
    // units.
    ExpectNear(layout->rect(), {-375, -812, 750, 1624});

    RectTransform* plain = GameObject::Create("plain")->AddComponent<RectTransform>();
    ExpectNear(plain->ParentRect(), {0, 0, 0, 0});
}

TEST_F(RectTransformTest, WorldCornersTakeTheParentsPose) {
    RectTransform* parent = Parent();
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalPosition({10, 0, 0});
    RectTransform* child = Child(parent);
    child->SetSizeDelta({20, 10});
    const auto corners = child->GetWorldCorners();
    // The child is centred at (100, 50) in its parent, so its corners run from (90, 45) to (110,
    // 55) before the parent's scale of 2 and its shift of 10 apply. Corner 0 is the lower left,
    // corner 2 the upper right.
    EXPECT_EQ(corners[0], (Vector3{10 + 2 * 90, 2 * 45, 0}));
    EXPECT_EQ(corners[2], (Vector3{10 + 2 * 110, 2 * 55, 0}));
}

} // namespace
} // namespace Engine
