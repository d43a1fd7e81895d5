/*
 * Checks a singleton that is also a scene component, so it can be created on demand, found in the
 * scene, duplicated or destroyed. The tests read the instance at different moments and check which
 * object it lives on, whether that object is in the persistent scene, and how often DoAwake() has
 * run. Whole frames are run wherever a result depends on deferred destruction, and scene loads
 * show which instances survive.
 */
#include "corvane/utils/singleton/SingleMonoInstance.h"

#include "engine/loop/PlayerLoop.h"
#include "engine/scene/SceneManager.h"
#include "support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace Corvane::Utils::SingletonTesting {

using Engine::GameObject;
using Engine::ObjRef;
using Engine::SceneManager;

class Scheduler : public SingleMonoInstance<Scheduler> {
    ENGINE_OBJECT(Scheduler)
public:
    static inline int doAwakes = 0;

protected:
    void DoAwake() override { ++doAwakes; }
};

// Asks for the singleton in its own creation step, as a scene's components may.
class EarlyReader : public Engine::MonoBehaviour {
    ENGINE_OBJECT(EarlyReader)
public:
    static inline Scheduler* seen = nullptr;

protected:
    void Awake() override { seen = Scheduler::Instance(); }
};

ENGINE_DEFINE_TYPE(Scheduler,
                   Engine::Type::Class<Scheduler>("Corvane.Testing", "Scheduler").Base<Engine::MonoBehaviour>())
ENGINE_DEFINE_TYPE(EarlyReader,
                   Engine::Type::Class<EarlyReader>("Corvane.Testing", "EarlyReader").Base<Engine::MonoBehaviour>())

namespace {

class SingleMonoInstanceTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Scheduler::doAwakes = 0;
        EarlyReader::seen = nullptr;
    }

    // An object counts as kept when it belongs to the persistent scene, which loading another
    // scene does not clear.
    static bool IsKeptAcrossLoads(const Engine::Component* component) {
        return component->GetGameObject()->GetScene() == SceneManager::GetPersistentScene();
    }
};

TEST_F(SingleMonoInstanceTest, CreatesOneKeptObjectNamedAfterTheType) {
    Scheduler* instance = Scheduler::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetGameObject()->Name(), "Scheduler");
    EXPECT_EQ(instance->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(IsKeptAcrossLoads(instance));
    EXPECT_EQ(Scheduler::doAwakes, 1);

    EXPECT_EQ(Scheduler::Instance(), instance);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Scheduler>().size(), 1u);

    // A load must neither replace the instance nor run its creation step a second time.
    SceneManager::LoadScene("next");
    EXPECT_EQ(Scheduler::Instance(), instance);
    EXPECT_EQ(Scheduler::doAwakes, 1);
}

TEST_F(SingleMonoInstanceTest, SecondInstanceDestroysItsOwnObjectAndStillRunsDoAwake) {
    Scheduler* first = Scheduler::Instance();
    GameObject* holder = GameObject::Create("holder");
    GameObject* child = GameObject::Create("child");
    // The duplicate is placed under a parent so that the test can tell the removal of its own
    // object from the removal of the whole branch.
    child->GetTransform()->SetParent(holder->GetTransform());
    // This reference turns false once the object is destroyed, where a raw pointer would be left
    // dangling.
    const ObjRef<GameObject> duplicateObject = child;
    child->AddComponent<Scheduler>();

    EXPECT_EQ(Scheduler::doAwakes, 2);
    EXPECT_EQ(Scheduler::Instance(), first);
    EXPECT_TRUE(duplicateObject) << "destroyed at the end of the frame";
    Engine::PlayerLoop::RunFrame(0.125F);
    EXPECT_FALSE(duplicateObject);
    EXPECT_FALSE(holder->IsDestroyed()) << "only the duplicate's own object goes";
    EXPECT_EQ(Scheduler::Instance(), first);
}

TEST_F(SingleMonoInstanceTest, ComponentFoundBeforeItsCreationStepIsTheInstance) {
    // A scene load builds every object first and runs the creation steps afterwards; an inactive
    // root activated at once stands for that.
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    // The reader comes before the scheduler's object under the same root, so its Awake() asks for
    // the singleton while the scheduler's own creation step is still to come.
    GameObject* reader = GameObject::Create("reader");
    reader->GetTransform()->SetParent(root->GetTransform());
    reader->AddComponent<EarlyReader>();
    GameObject* placed = GameObject::Create("placed");
    placed->GetTransform()->SetParent(root->GetTransform());
    auto* scheduler = placed->AddComponent<Scheduler>();

    root->SetActive(true);
    Engine::PlayerLoop::RunFrame(0.125F);

    EXPECT_EQ(EarlyReader::seen, scheduler);
    EXPECT_FALSE(placed->IsDestroyed());
    EXPECT_EQ(Scheduler::Instance(), scheduler);
    // Being found early must not add a second DoAwake() when the component's own creation step
    // runs.
    EXPECT_EQ(Scheduler::doAwakes, 1);
    EXPECT_EQ(GameObject::Find("Scheduler"), nullptr) << "nothing created";
    EXPECT_FALSE(IsKeptAcrossLoads(scheduler)) << "a child object stays in its scene";

    // The instance lived in the scene being replaced, so the next read has to create a new one,
    // this time on an object of its own that is kept.
    SceneManager::LoadScene("next");
    Scheduler* replacement = Scheduler::Instance();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->GetGameObject()->Name(), "Scheduler");
    EXPECT_TRUE(IsKeptAcrossLoads(replacement));
}

TEST_F(SingleMonoInstanceTest, TopLevelSceneInstanceIsKeptAcrossLoads) {
    GameObject* root = GameObject::Create("services");
    root->SetActive(false);
    // Both components share one object, and the reader is added first so that it asks before the
    // scheduler has had its creation step. As the object has no parent, it can be moved to the
    // persistent scene as a whole.
    root->AddComponent<EarlyReader>();
    auto* scheduler = root->AddComponent<Scheduler>();
    root->SetActive(true);

    EXPECT_EQ(EarlyReader::seen, scheduler);
    EXPECT_TRUE(IsKeptAcrossLoads(scheduler));
    SceneManager::LoadScene("next");
    EXPECT_EQ(Scheduler::Instance(), scheduler);
}

TEST_F(SingleMonoInstanceTest, DestroyedInstanceIsReplacedOnTheNextRead) {
    Scheduler* first = Scheduler::Instance();
    const ObjRef<Scheduler> old = first;
    Engine::Object::Destroy(first->GetGameObject());
    // Destroy() takes effect at the end of a frame, so the old instance is really gone only after
    // this.
    Engine::PlayerLoop::RunFrame(0.125F);
    ASSERT_FALSE(old);

    Scheduler* second = Scheduler::Instance();
    ASSERT_NE(second, nullptr);
    // The two pointers are not compared, since a new object may be given the address of the old
    // one. A living instance and a second DoAwake() prove the replacement instead.
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_EQ(Scheduler::doAwakes, 2);
}

} // namespace
} // namespace Corvane::Utils::SingletonTesting
