/*
 * Builds small object trees, copies them with Object::Instantiate and compares the copies with
 * their sources. The component classes differ in how they can be copied: through a factory and
 * field table, through a copy constructor, or not at all. The fixture resets the shared lifecycle
 * log and places one object in the scene, then MakeTemplate builds a tree outside any scene whose
 * references point both into the tree and out to that object. The tests then check remapped
 * references, copied state, the scene the copy joins, the creation steps it logs and the ways a
 * copy can fail.
 */
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneManager.h"
#include "support/LifecycleRecorder.h"
#include "support/StaticsFixture.h"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::FieldTable;
using Engine::GameObject;
using Engine::Object;
using Engine::ObjRef;
using Engine::Type;
using ::testing::ElementsAre;
using Testing::LifecycleRecorder;

// Copied through its factory and its field table: only declared fields travel.
class Linked : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Linked)
public:
    // Set to the body inside the copied tree, so the copy has to point at its own body and not at
    // the template's.
    ObjRef<GameObject> m_Inside;
    ObjRef<GameObject> m_Outside;
    int m_Value = 0;
    // Left out of the field table below. MakeTemplate sets it to 4, yet a copy shows the 0 of this
    // initialiser.
    int undeclared = 0;
};
ENGINE_DEFINE_COMPONENT(
    Linked, "Testing", Engine::MonoBehaviour,
    .Add("m_Inside", &Linked::m_Inside).Add("m_Outside", &Linked::m_Outside).Add("m_Value", &Linked::m_Value))

// Copied whole by its copy constructor; its reference is remapped through its table.
class Whole : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(Whole)
public:
    Whole() {
        // Registered by member pointer, which names no instance, so a copy can run the routine on
        // itself.
        RegisterRoutine("ByMember", &Whole::ByMember);
        // Registered as a callable, which could hold on to the instance it was made for; a copy
        // must therefore not inherit it.
        RegisterRoutine("Bound", [](Engine::Boxed) { return Engine::Routine(); });
    }
    // Not in the field table, so it reaches a copy only through the copy constructor. Copying a
    // shared_ptr shares the int, so both instances see one value.
    std::shared_ptr<int> shared = std::make_shared<int>(3);
    ObjRef<Whole> m_Peer;
    // Finds out by trying: it starts the routine and treats an error in the console as a missing
    // name. The capture has to exist before StartCoroutine, or the error would go unrecorded. A
    // routine that is found really runs.
    bool HasRoutine(std::string_view name) {
        Engine::ConsoleCapture console;
        StartCoroutine(name);
        return console.Texts(Engine::LogType::Error).empty();
    }

private:
    // The lone co_return makes this a coroutine that ends without waiting, so starting it leaves
    // no work behind.
    Engine::Routine ByMember() { co_return; }
};
ENGINE_DEFINE_TYPE(Whole, Type::Class<Whole>("Testing", "Whole")
                              .Base<Engine::MonoBehaviour>()
                              .Attribute(FieldTable::For<Whole>().Add("m_Peer", &Whole::m_Peer)))

// Neither a factory nor a copy constructor.
class Stuck : public Engine::Component {
    ENGINE_OBJECT(Stuck)
};
ENGINE_DEFINE_TYPE(Stuck, Type::Class<Stuck>("Testing", "Stuck").Base<Engine::Component>())

class InstantiateTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // The log is shared by all recorders, so entries from an earlier test would break the
        // exact comparisons below.
        LifecycleRecorder::Log().clear();
        outside = GameObject::Create("outside");
    }
    // panel { body }, with references inward and outward
    std::unique_ptr<GameObject> MakeTemplate() {
        // The returned pointer owns the panel; body and the components hang off it and are reached
        // by raw pointers, which are of use only while the panel lives.
        auto panel = GameObject::CreateTemplate("panel");
        GameObject* body = GameObject::Create("body", panel->GetTransform());
        auto* linked = panel->AddComponent<Linked>();
        linked->m_Inside = body;
        linked->m_Outside = outside;
        linked->m_Value = 9;
        linked->undeclared = 4;
        // The recorder sits on the child, so its log entries show that creation steps reach below
        // the root of a copy.
        Testing::AddRecorder("body", body);
        return panel;
    }
    GameObject* outside = nullptr;
};

TEST_F(InstantiateTest, CopiesTheTreeAndRunsCreationStepsOnTheCopiesOnly) {
    auto panel = MakeTemplate();
    GameObject* parent = GameObject::Create("parent");
    GameObject* copy = Object::Instantiate(panel.get(), parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, panel.get());
    EXPECT_EQ(copy->Name(), "panel") << "the copy keeps the template's name";
    EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(copy->GetScene(), Engine::SceneManager::GetActiveScene());
    GameObject* body = copy->GetTransform()->Find("body")->GetGameObject();

    const auto* linked = copy->GetComponent<Linked>();
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->m_Inside, body) << "references inside the tree point at the copies";
    EXPECT_EQ(linked->m_Outside, outside) << "references outside it stay";
    EXPECT_EQ(linked->m_Value, 9);
    EXPECT_EQ(linked->undeclared, 0) << "only declared fields are copied through the factory";
    // Exactly one pair of entries: the copy's recorder woke during Instantiate, and the template's
    // logged nothing.
    EXPECT_THAT(LifecycleRecorder::Log(), ElementsAre("body.Awake", "body.OnEnable"));
    EXPECT_FALSE(panel->GetComponent<Linked>()->IsAwake());

    // Start is not part of Instantiate; it comes with the next frame of the loop.
    Engine::PlayerLoop::RunFrame(0.125F);
    EXPECT_THAT(LifecycleRecorder::Log(), ::testing::Contains("body.Start"));
    EXPECT_EQ(Object::FindObjectsOfType<LifecycleRecorder>().size(), 1U) << "the template stays out of the scene";

    // Without a parent the copy becomes a root of the active scene, though the template belongs to
    // none.
    GameObject* second = Object::Instantiate(panel.get());
    EXPECT_EQ(second->GetScene(), Engine::SceneManager::GetActiveScene());
    EXPECT_EQ(second->GetTransform()->Parent(), nullptr);
}

TEST_F(InstantiateTest, CopyConstructedComponentsKeepTheirStateAndMemberRoutines) {
    GameObject* original = GameObject::Create("original");
    auto* first = original->AddComponent<Whole>();
    auto* second = original->AddComponent<Whole>();
    first->m_Peer = second;
    *first->shared = 8;
    // The second component is disabled and the whole object is then made inactive, so the copy
    // must carry both flags separately.
    second->SetEnabled(false);
    original->SetActive(false);

    GameObject* copy = Object::Instantiate(original);
    const auto wholes = copy->GetComponents<Whole>();
    ASSERT_EQ(wholes.size(), 2U);
    EXPECT_EQ(*wholes[0]->shared, 8);
    // Copy construction alone would leave this pointing at the source's second component; the
    // remapping moves it to the copy's own.
    EXPECT_EQ(wholes[0]->m_Peer, wholes[1]);
    EXPECT_FALSE(wholes[1]->Enabled());
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_FALSE(wholes[0]->IsAwake()) << "an inactive copy waits for activation";
    copy->SetActive(true);
    EXPECT_TRUE(wholes[0]->HasRoutine("ByMember"));
    EXPECT_FALSE(wholes[0]->HasRoutine("Bound")) << "a bound factory stays with its instance";
}

TEST_F(InstantiateTest, FailuresPlaceNothing) {
    auto stuck = GameObject::CreateTemplate("stuck");
    stuck->AddComponent<Stuck>();
    // Counted before the attempt, so a half-built copy left behind as a root would show as a
    // difference.
    const int roots = Engine::SceneManager::GetActiveScene()->RootCount();
    EXPECT_THROW(Object::Instantiate(stuck.get()), Engine::NotSupportedException);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->RootCount(), roots);

    EXPECT_THROW(Object::Instantiate(nullptr), Engine::ArgumentNullException);
    // A destroyed object counts as null here, even though the pointer itself is not.
    GameObject* gone = GameObject::Create("gone");
    Object::DestroyImmediate(gone);
    EXPECT_THROW(Object::Instantiate(gone), Engine::ArgumentNullException);

    auto panel = MakeTemplate();
    // With refusal switched on, a template that would otherwise copy gives a null result and no
    // exception, so callers have two kinds of failure to handle.
    Object::SetInstantiateRefusedForTests(true);
    EXPECT_EQ(Object::Instantiate(panel.get()), nullptr);
}

TEST_F(InstantiateTest, IntoATemplateRunsNothing) {
    auto panel = MakeTemplate();
    auto holder = GameObject::CreateTemplate("holder");
    // The parent decides where the copy lives: under a template it joins no scene, so Awake and
    // OnEnable do not run.
    GameObject* copy = Object::Instantiate(panel.get(), holder->GetTransform());
    EXPECT_EQ(copy->GetScene(), nullptr);
    EXPECT_EQ(holder->GetTransform()->Find("panel/body"), copy->GetTransform()->Find("body"));
    EXPECT_TRUE(LifecycleRecorder::Log().empty());
}

} // namespace
