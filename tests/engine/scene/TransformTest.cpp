/*
 * Checks parent and child links between transforms: path lookup, hierarchy queries, sibling order,
 * refused moves and trees built under a template. Tests start from the same four-object tree,
 * which SetUp makes after the base fixture's own SetUp has run. Results are read back through
 * ChildNames, so one assertion compares both which children a parent has and their order.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::Transform;

class TransformTest : public Testing::StaticsFixture {
protected:
    // root / { a / { b }, c }
    void SetUp() override {
        StaticsFixture::SetUp();
        // Created without a parent, so it becomes a root object of the active scene;
        // HierarchyQueries expects it to be the only one.
        root = GameObject::Create("root")->GetTransform();
        a = Child("a", root);
        b = Child("b", a);
        // Comes after "a" because SetParent appends: the order of these calls fixes the child
        // order "a", "c".
        c = Child("c", root);
    }
    static Transform* Child(const char* name, Transform* parent) {
        Transform* made = GameObject::Create(name)->GetTransform();
        // The object starts as a scene root and leaves that list here, which is why only "root"
        // remains there.
        made->SetParent(parent);
        return made;
    }
    static std::vector<std::string> ChildNames(const Transform* parent) {
        std::vector<std::string> names;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            names.push_back(parent->GetChild(i)->Name());
        }
        return names;
    }
    Transform* root = nullptr;
    Transform* a = nullptr;
    Transform* b = nullptr;
    Transform* c = nullptr;
};

TEST_F(TransformTest, FindFollowsPathsOfDirectChildren) {
    // Switched off before any lookup, so the "a/b" case also proves that the active state plays no
    // part.
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(root->Find("a"), a);
    EXPECT_EQ(root->Find("a/b"), b) << "inactive children are found";
    EXPECT_EQ(root->Find("c"), c);
    // "b" is a grandchild, not a direct child, and "a/c" looks under "a" for a child of root.
    // Empty segments match nothing, and a transform does not find itself by its own name.
    for (const char* missing : {"b", "a/c", "", "a/", "/a", "a//b", "root"}) {
        EXPECT_EQ(root->Find(missing), nullptr) << missing;
    }
}

TEST_F(TransformTest, HierarchyQueries) {
    EXPECT_EQ(b->Root(), root);
    EXPECT_TRUE(b->IsChildOf(root));
    // A transform counts as its own child here, so callers that need a strict descendant must rule
    // out equality themselves.
    EXPECT_TRUE(b->IsChildOf(b));
    EXPECT_FALSE(root->IsChildOf(b));
    EXPECT_FALSE(c->IsChildOf(a));
    EXPECT_THAT(ChildNames(root), ::testing::ElementsAre("a", "c"));
    // With two children the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(root->GetChild(2), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(root->GetChild(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_THAT(Engine::SceneManager::GetActiveScene()->GetRootGameObjects(),
                ::testing::ElementsAre(root->GetGameObject()));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    // Appended, so the order before the moves is a, c, d.
    Child("d", root);
    c->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(root), ::testing::ElementsAre("c", "a", "d"));
    // An index past the end is clamped to the last place: with three children, 99 becomes 2.
    c->SetSiblingIndex(99);
    EXPECT_THAT(ChildNames(root), ::testing::ElementsAre("a", "d", "c"));
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // A new parent appends the child after its existing ones and drops it from the old parent's
    // list.
    b->SetParent(root);
    EXPECT_THAT(ChildNames(root), ::testing::ElementsAre("a", "d", "c", "b"));
    EXPECT_EQ(a->ChildCount(), 0);
}

TEST_F(TransformTest, InvalidMovesAreRefusedAndChangeNothing) {
    auto tree = GameObject::CreateTemplate("template");
    EXPECT_THROW(a->SetParent(b), Engine::InvalidOperationException) << "under its own descendant";
    EXPECT_THROW(a->SetParent(a), Engine::InvalidOperationException);
    EXPECT_THROW(a->SetParent(tree->GetTransform()), Engine::InvalidOperationException) << "scene into template";
    EXPECT_THROW(tree->GetTransform()->SetParent(a), Engine::InvalidOperationException) << "template into scene";
    // A refused move has to throw before it touches any link, so parents and child order must be
    // as SetUp left them.
    EXPECT_EQ(a->Parent(), root);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_THAT(ChildNames(root), ::testing::ElementsAre("a", "c"));
}

TEST_F(TransformTest, TemplatesBuildTheirOwnTrees) {
    auto tree = GameObject::CreateTemplate("panel");
    GameObject* left = GameObject::Create("left", tree->GetTransform());
    GameObject* right = GameObject::Create("right", tree->GetTransform());
    GameObject* leaf = GameObject::Create("leaf", left->GetTransform());
    EXPECT_EQ(leaf->GetScene(), nullptr);
    // Moving a part within its own template is allowed, and the new path shows that the leaf left
    // "left" for "right".
    leaf->GetTransform()->SetParent(right->GetTransform());
    EXPECT_EQ(tree->GetTransform()->Find("right/leaf"), leaf->GetTransform());
    EXPECT_THROW(leaf->GetTransform()->SetParent(nullptr), Engine::InvalidOperationException)
        << "a template part needs a parent";
    auto other = GameObject::CreateTemplate("other");
    EXPECT_THROW(other->GetTransform()->SetParent(left->GetTransform()), Engine::InvalidOperationException)
        << "a template root is owned by its holder";
    // An explicit null parent means a root object in the active scene, unlike a null passed to
    // SetParent on a template part.
    EXPECT_EQ(GameObject::Create("top", nullptr)->GetScene(), Engine::SceneManager::GetActiveScene());
}

} // namespace
