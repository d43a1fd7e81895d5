/*
 * Checks poses attached to game objects: local position, rotation and scale are set, and world
 * values are read back through the parent chain. A pose is fetched through TransformPose::Of,
 * which adds the component if the object has none, so asking for one can change the object. World
 * results are compared within a tolerance because they pass through rotations.
 */
#include "engine/render/TransformPose.h"

#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float kTolerance = 1e-5f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

using TransformPoseTest = Testing::StaticsFixture;

TEST_F(TransformPoseTest, APoseIsAddedOnceOnFirstUse) {
    GameObject* object = GameObject::Create("o");
    TransformPose& pose = TransformPose::Of(*object);
    // Comparing addresses shows that the second call returned the existing component and not an
    // equal copy.
    EXPECT_EQ(&TransformPose::Of(*object), &pose);
    EXPECT_EQ(object->GetComponents<TransformPose>().size(), 1u);
    EXPECT_EQ(pose.localPosition, Vector3::zero());
    EXPECT_EQ(pose.localScale, Vector3::one());
    EXPECT_EQ(pose.localRotation, Quaternion::identity());
}

TEST_F(TransformPoseTest, WorldValuesComposeDownTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    TransformPose& top = TransformPose::Of(*parent);
    top.localPosition = {1, 0, 0};
    top.localScale = {2, 2, 2};
    top.localRotation = Quaternion::FromToRotation(Vector3::up(), {-1, 0, 0}); // a quarter turn anticlockwise
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    TransformPose& pose = TransformPose::Of(*child);
    pose.localPosition = {0, 1, 0};
    pose.localScale = {3, 1, 1};
    // The parent's scale applies first, then its rotation, then its position: {0, 1, 0} becomes
    // {0, 2, 0}, turns to {-2, 0, 0} and moves by {1, 0, 0} to {-1, 0, 0}.
    ExpectNear(pose.Position(), {-1, 0, 0});
    // Scales multiply per axis: 2 * 3 on x and 2 * 1 on the others.
    ExpectNear(pose.LossyScale(), {6, 2, 2});
    ExpectNear(pose.Up(), {-1, 0, 0});
}

TEST_F(TransformPoseTest, AParentWithoutAPoseCountsAsTheOrigin) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    TransformPose::Of(*child).localPosition = {1, 2, 3};
    // The parent was given no pose, so the child's local position is already its world position.
    ExpectNear(TransformPose::Of(*child).Position(), {1, 2, 3});
}

TEST_F(TransformPoseTest, SetUpTurnsInWorldSpaceAndIgnoresAZeroDirection) {
    GameObject* parent = GameObject::Create("parent");
    TransformPose::Of(*parent).localRotation = Quaternion::FromToRotation(Vector3::up(), {1, 0, 0});
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    TransformPose& pose = TransformPose::Of(*child);
    // The parent is turned, so the local rotation must cancel that turn for the world direction to
    // come out as down. The length of 2 does not matter.
    pose.SetUp({0, -2, 0});
    ExpectNear(pose.Up(), {0, -1, 0});
    const Quaternion before = pose.localRotation;
    pose.SetUp(Vector3::zero());
    EXPECT_EQ(pose.localRotation, before);
}

} // namespace
} // namespace Engine
