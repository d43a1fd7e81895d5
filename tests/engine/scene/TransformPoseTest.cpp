/*
 * Checks the pose of transforms: position, rotation and scale, held relative to the parent and
 * combined down the hierarchy for world values. The tests set local or world values on small
 * parent and child pairs and compare the other side with numbers worked out by hand. Later ones
 * follow the same values through Object::Instantiate, through the change to a RectTransform and
 * through loading from JSON. Exact comparison is used for stored values, and a near comparison for
 * most results that went through rotation or composition.
 */
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "support/NearlyEqual.h"
#include "support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::ExpectNear;

using TransformPoseTest = Testing::StaticsFixture;

TEST_F(TransformPoseTest, EveryObjectStartsAtItsParentsOriginUnturnedAndUnscaled) {
    Transform* transform = GameObject::Create("o")->GetTransform();
    EXPECT_EQ(transform->localPosition(), Vector3::zero());
    EXPECT_EQ(transform->localScale(), Vector3::one());
    EXPECT_EQ(transform->localRotation(), Quaternion::identity());
}

TEST_F(TransformPoseTest, WorldValuesComposeDownTheHierarchy) {
    Transform* top = GameObject::Create("parent")->GetTransform();
    top->SetLocalPosition({1, 0, 0});
    top->SetLocalScale({2, 2, 2});
    top->SetLocalRotation(Quaternion::FromToRotation(Vector3::up(), {-1, 0, 0})); // a quarter turn anticlockwise
    Transform* pose = GameObject::Create("child", top)->GetTransform();
    pose->SetLocalPosition({0, 1, 0});
    pose->SetLocalScale({3, 1, 1});
    // The parent's scale, turn and position apply in that order: (0, 1, 0) doubles to (0, 2, 0),
    // turns to (-2, 0, 0) and moves by (1, 0, 0) to (-1, 0, 0).
    ExpectNear(pose->position(), {-1, 0, 0});
    ExpectNear(pose->lossyScale(), {6, 2, 2});
    ExpectNear(pose->up(), {-1, 0, 0});

    pose->SetPosition({5, 4, 0});
    ExpectNear(pose->position(), {5, 4, 0});
    // The same steps undone: (5, 4, 0) less the parent's position is (4, 4, 0), turned back it is
    // (4, -4, 0), and halved it is (2, -2, 0).
    ExpectNear(pose->localPosition(), {2, -2, 0});
}

TEST_F(TransformPoseTest, ChangingParentsKeepsTheLocalValues) {
    Transform* parent = GameObject::Create("parent")->GetTransform();
    parent->SetLocalPosition({10, 0, 0});
    Transform* child = GameObject::Create("child")->GetTransform();
    child->SetLocalPosition({1, 2, 3});
    // The local values stay, so the child moves in the world, here from x = 1 to x = 11.
    child->SetParent(parent);
    EXPECT_EQ(child->localPosition(), (Vector3{1, 2, 3}));
    ExpectNear(child->position(), {11, 2, 3});
}

TEST_F(TransformPoseTest, SetUpTurnsInWorldSpaceAndIgnoresAZeroDirection) {
    Transform* parent = GameObject::Create("parent")->GetTransform();
    parent->SetLocalRotation(Quaternion::FromToRotation(Vector3::up(), {1, 0, 0}));
    Transform* pose = GameObject::Create("child", parent)->GetTransform();
    // The parent is turned already, so the local rotation has to make up for that to reach a world
    // direction. The length of 2 does not matter.
    pose->SetUp({0, -2, 0});
    ExpectNear(pose->up(), {0, -1, 0});
    const Quaternion before = pose->localRotation();
    // A zero vector has no direction to turn to, so the rotation must stay exactly as it was.
    pose->SetUp(Vector3::zero());
    EXPECT_EQ(pose->localRotation(), before);
}

TEST_F(TransformPoseTest, CopiesKeepThePoseOfEveryTransformInTheTree) {
    auto panel = GameObject::CreateTemplate("panel");
    panel->GetTransform()->SetLocalPosition({4, 5, 6});
    panel->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", panel->GetTransform());
    // The rectangle takes over as the child's transform, which is why the copy's first child is
    // cast to RectTransform below.
    auto* layout = child->AddComponent<RectTransform>();
    layout->SetAnchoredPosition({7, 8});
    layout->SetSizeDelta({30, 40});
    layout->SetLocalRotation(Quaternion::FromToRotation(Vector3::up(), {1, 0, 0}));

    GameObject* copy = Object::Instantiate(panel.get());
    EXPECT_EQ(copy->GetTransform()->localPosition(), (Vector3{4, 5, 6}));
    EXPECT_EQ(copy->GetTransform()->localScale(), (Vector3{2, 2, 2}));
    // A copy that fell back to a plain Transform would give null here and lose the anchored
    // values.
    auto* copied = dynamic_cast<RectTransform*>(copy->GetTransform()->GetChild(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->anchoredPosition(), (Vector2{7, 8}));
    EXPECT_EQ(copied->sizeDelta(), (Vector2{30, 40}));
    EXPECT_EQ(copied->localRotation(), layout->localRotation());
}

TEST_F(TransformPoseTest, ARectangleTransformAddedLaterTakesThePoseAsItsAnchoredPlace) {
    GameObject* object = GameObject::Create("o");
    object->GetTransform()->SetLocalPosition({3, 4, 5});
    object->GetTransform()->SetLocalScale({2, 1, 1});
    auto* layout = object->AddComponent<RectTransform>();
    EXPECT_EQ(layout->localPosition(), (Vector3{3, 4, 5}));
    EXPECT_EQ(layout->localScale(), (Vector3{2, 1, 1}));
    // Only x and y become the anchored position; the depth of 5 stays in the local position.
    EXPECT_EQ(layout->anchoredPosition(), (Vector2{3, 4}));
}

TEST_F(TransformPoseTest, SceneFilesSetThePoseAndNameLayers) {
    Assembly types("Engine");
    // Fills the assembly with the types that the registry then takes, so that a file can name
    // 'Engine.Transform'.
    UI::RegisterUITypes(types);
    ComponentRegistry::Register(types);
    const auto made = SceneFile::LoadTemplateText(R"({"name": "p", "components": [{"type": "Engine.Transform",
        "fields": {"m_LocalPosition": [1, 2, 3], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [2, 2, 2]}}]})",
                                                  "p.prefab.json");
    EXPECT_EQ(made->GetTransform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(made->GetTransform()->localScale(), (Vector3{2, 2, 2}));
    // A layer can be given by name as well as by number; 'UI' is layer 5.
    EXPECT_EQ(SceneFile::LoadTemplateText(R"({"name": "p", "layer": "UI"})", "p.prefab.json")->Layer(), 5);
    try {
        SceneFile::LoadTemplateText(R"({"name": "p", "layer": "Nowhere"})", "p.prefab.json");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "p.prefab.json: p: no layer is named 'Nowhere'");
    }
    // Two numbers for a three-part position are refused, not filled up with a zero.
    EXPECT_THROW(SceneFile::LoadTemplateText(R"({"name": "p", "components": [{"type": "Engine.Transform",
        "fields": {"m_LocalPosition": [1, 2]}}]})",
                                             "p.prefab.json"),
                 Exception);
}

} // namespace
} // namespace Engine
