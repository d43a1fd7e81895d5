/*
 * Checks how game objects carry their components: when lifecycle calls arrive, how activity passes
 * down the hierarchy, and how components and objects are found, added and replaced. Recorder
 * components write their calls to a shared log that the fixture clears, and most lifecycle tests
 * compare that log exactly. Two plain marker types serve the lookups, one with a factory and one
 * without. Templates, which belong to no scene, are checked to stay out of lifecycle and searches.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/ObjRef.h"
#include "engine/scene/SceneManager.h"
#include "support/LifecycleRecorder.h"
#include "support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::PlayerLoop;
using Testing::AddRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::LifecycleRecorder;

struct Marker : Engine::Component {
    ENGINE_OBJECT(Marker)
};
struct OtherMarker : Engine::Component {
    ENGINE_OBJECT(OtherMarker)
};

// Marker has a factory and OtherMarker has none. Adding by Type therefore works only for Marker,
// while AddComponent<T>() names the class at compile time and works for both.
ENGINE_DEFINE_COMPONENT(Marker, "Testing", Engine::Component)
ENGINE_DEFINE_TYPE(OtherMarker, Engine::Type::Class<OtherMarker>("Testing", "OtherMarker").Base<Engine::Component>())

// A transform subclass, as a rectangle transform would be.
struct BoxTransform : Engine::Transform {
    ENGINE_OBJECT(BoxTransform)
};
ENGINE_DEFINE_TYPE(BoxTransform, Engine::Type::Class<BoxTransform>("Testing", "BoxTransform").Base<Engine::Transform>())

class GameObjectTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Log().clear();
    }
    // Hands out the recorders' own list by reference, so clearing it here clears what they write
    // to.
    static std::vector<std::string>& Log() { return LifecycleRecorder::Log(); }
};

TEST_F(GameObjectTest, CreationStepsWaitForActivation) {
    GameObject* object = GameObject::Create("holder");
    EXPECT_EQ(object->Name(), "holder");
    EXPECT_EQ(object->GetScene(), Engine::SceneManager::GetActiveScene());
    // Has to come before the recorder is added: on an active object it would wake at once.
    object->SetActive(false);
    auto* recorder = AddRecorder("R", object);
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_FALSE(recorder->IsAwake());

    PlayerLoop::RunFrame(0.125F);
    EXPECT_THAT(Log(), IsEmpty()) << "no Start or Update while inactive";

    object->SetActive(true);
    EXPECT_THAT(Log(), ElementsAre("R.Awake", "R.OnEnable"));
    recorder->SetEnabled(false);
    // Repeats the current state and must log nothing: the expected list holds a single OnDisable.
    recorder->SetEnabled(false);
    object->SetActive(false);
    // The object is inactive here, so this only sets the flag. OnEnable follows when the object is
    // activated on the next line, and Awake is not repeated.
    recorder->SetEnabled(true);
    object->SetActive(true);
    EXPECT_THAT(Log(), ElementsAre("R.Awake", "R.OnEnable", "R.OnDisable", "R.OnEnable"));
}

TEST_F(GameObjectTest, DisabledBehaviourWaitsForStartAndGetsNoUpdates) {
    auto* recorder = AddRecorder("R");
    // Disabled before the first frame, so Start is still owed when the component is enabled again.
    recorder->SetEnabled(false);
    Log().clear();
    PlayerLoop::RunFrame(0.125F);
    EXPECT_THAT(Log(), IsEmpty());
    recorder->SetEnabled(true);
    PlayerLoop::RunFrame(0.125F);
    EXPECT_THAT(Log(), ::testing::IsSupersetOf({"R.OnEnable", "R.Start", "R.Update"}));
    // The superset check ignores order. OnEnable is entry 0, so Start at entry 1 comes before the
    // first Update.
    EXPECT_EQ(Log()[1], "R.Start");
}

TEST_F(GameObjectTest, ActivityFollowsTheHierarchy) {
    auto* parent = AddRecorder("P");
    auto* child = AddRecorder("C");
    child->GetTransform()->SetParent(parent->GetTransform());
    Log().clear();

    parent->GetGameObject()->SetActive(false);
    EXPECT_TRUE(child->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());
    // The child is already inactive through its parent, so this logs nothing. It does keep the
    // child asleep when the parent comes back, which is why no C.OnEnable follows P.OnEnable.
    child->GetGameObject()->SetActive(false);
    parent->GetGameObject()->SetActive(true);
    EXPECT_THAT(Log(), ElementsAre("P.OnDisable", "C.OnDisable", "P.OnEnable"));

    Log().clear();
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    child->GetGameObject()->SetActive(true);
    // Moving under an inactive parent disables the child, and moving back to the root enables it,
    // though its own flag stays set throughout.
    child->GetTransform()->SetParent(hidden->GetTransform());
    child->GetTransform()->SetParent(nullptr);
    EXPECT_THAT(Log(), ElementsAre("C.OnEnable", "C.OnDisable", "C.OnEnable"));
}

TEST_F(GameObjectTest, ComponentLookups) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    GameObject* grandchild = GameObject::Create("grandchild");
    child->GetTransform()->SetParent(root->GetTransform());
    grandchild->GetTransform()->SetParent(child->GetTransform());
    auto* first = root->AddComponent<Marker>();
    auto* second = root->AddComponent<Marker>();
    auto* deep = grandchild->AddComponent<OtherMarker>();

    EXPECT_EQ(root->GetComponent<Marker>(), first);
    EXPECT_THAT(root->GetComponents<Marker>(), ElementsAre(first, second));
    EXPECT_EQ(root->GetComponent(Marker::StaticType()), first);
    // The transform is the object's first component and derives from Component, so it is found
    // ahead of the markers.
    EXPECT_EQ(root->GetComponent(Engine::Component::StaticType()), root->GetTransform()) << "base types match";
    EXPECT_EQ(first->GetComponent<Engine::Transform>(), root->GetTransform());
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(), deep);
    EXPECT_EQ(deep->GetGameObject()->GetComponentInParent<Marker>(), first);
    // The only OtherMarker is further down, and this search goes upwards.
    EXPECT_EQ(root->GetComponentInParent<OtherMarker>(), nullptr);

    auto* middle = child->AddComponent<Marker>();
    // Makes the grandchild inactive in the hierarchy too, so the plain search from the root no
    // longer reaches its component.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(true), deep);
    EXPECT_EQ(grandchild->GetComponentInParent<Marker>(), first) << "inactive ancestors are skipped";
    // With inactive objects included the nearest ancestor wins, so the answer is the child's
    // marker and not the root's.
    EXPECT_EQ(grandchild->GetComponentInParent<Marker>(true), middle);

    Engine::Object::DestroyImmediate(first);
    EXPECT_EQ(root->GetComponent<Marker>(), second);
}

TEST_F(GameObjectTest, AddByTypeUsesTheFactory) {
    GameObject* object = GameObject::Create();
    EXPECT_EQ(object->Name(), "New Game Object");
    Engine::Component* made = object->AddComponent(Marker::StaticType());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->GetType(), &Marker::StaticType());
    EXPECT_EQ(made->GetGameObject(), object);
    EXPECT_EQ(object->AddComponent(OtherMarker::StaticType()), nullptr) << "no factory declared";
}

TEST_F(GameObjectTest, AddingATransformSubclassReplacesTheTransformInPlace) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* object = GameObject::Create("object");
    GameObject* child = GameObject::Create("child");
    GameObject::Create("sibling")->GetTransform()->SetParent(parent->GetTransform());
    object->GetTransform()->SetParent(parent->GetTransform());
    child->GetTransform()->SetParent(object->GetTransform());
    // Puts the object ahead of the sibling that was parented first. A replacement that was merely
    // appended would end up at index 1.
    object->GetTransform()->SetSiblingIndex(0);
    Engine::ObjRef<Engine::Transform> old = object->GetTransform();

    auto* box = object->AddComponent<BoxTransform>();
    // The old transform is destroyed, not converted, so references held to it read as empty and
    // callers have to fetch the new one.
    EXPECT_FALSE(old);
    EXPECT_EQ(object->GetTransform(), box);
    EXPECT_EQ(box->Parent(), parent->GetTransform());
    EXPECT_EQ(box->GetSiblingIndex(), 0);
    EXPECT_EQ(child->GetTransform()->Parent(), box);
    // The path search goes from the parent through the replaced transform, so links in both
    // directions must have been carried over.
    EXPECT_EQ(parent->GetTransform()->Find("object/child"), child->GetTransform());
    EXPECT_EQ(object->AddComponent<BoxTransform>(), box) << "a second one of the same type changes nothing";
}

TEST_F(GameObjectTest, FindAnswersTheFirstActiveObjectOfThatName) {
    GameObject* inactive = GameObject::Create("Target");
    inactive->SetActive(false);
    GameObject* first = GameObject::Create("Target");
    GameObject::Create("Target");
    // The inactive object was created earlier and is passed over; of the two active ones the
    // earlier is returned.
    EXPECT_EQ(GameObject::Find("Target"), first);
    EXPECT_EQ(GameObject::Find("Missing"), nullptr);
    Engine::Object::DestroyImmediate(first);
    EXPECT_NE(GameObject::Find("Target"), first);
    // Held in a variable so that the template is still alive while the search runs.
    auto detached = GameObject::CreateTemplate("Loose");
    EXPECT_EQ(GameObject::Find("Loose"), nullptr) << "templates are in no scene";
}

TEST_F(GameObjectTest, LayerMustBeInRange) {
    GameObject* object = GameObject::Create();
    object->SetLayer(5);
    EXPECT_EQ(object->Layer(), 5);
    // Valid layers run from 0 to 31. Both values lie just outside, and a refused one leaves the
    // old layer in place.
    EXPECT_THROW(object->SetLayer(32), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(object->SetLayer(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(object->Layer(), 5);
}

TEST_F(GameObjectTest, TemplatesGetNoLifecycle) {
    auto tree = GameObject::CreateTemplate("panel");
    // The template owns the recorder, so this pointer is only good until the template is freed
    // below.
    auto* recorder = AddRecorder("T", tree.get());
    PlayerLoop::RunFrame(0.125F);
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_EQ(tree->GetComponent<LifecycleRecorder>(), recorder);
    EXPECT_EQ(tree->GetScene(), nullptr);
    EXPECT_EQ(Engine::Object::FindObjectOfType<LifecycleRecorder>(), nullptr);
    Engine::ObjRef<LifecycleRecorder> ref = recorder;
    // The caller owns a template, and releasing it destroys its components directly, with no frame
    // needed.
    tree.reset();
    EXPECT_FALSE(ref) << "freeing a template reads as destroyed";
}

TEST_F(GameObjectTest, NameIsSharedByTheComponents) {
    GameObject* object = GameObject::Create("before");
    auto* marker = object->AddComponent<Marker>();
    // A component has no name of its own, so this renames the object and all its components read
    // the new name.
    marker->SetName("after");
    EXPECT_EQ(object->Name(), "after");
    EXPECT_EQ(object->GetTransform()->Name(), "after");
}

TEST_F(GameObjectTest, TheTransformCannotBeDestroyedAlone) {
    Engine::ConsoleCapture console;
    GameObject* object = GameObject::Create("kept");
    Engine::Object::DestroyImmediate(object->GetTransform());
    // The request is refused with one logged error and no exception, so a game object is never
    // left without a transform.
    EXPECT_FALSE(object->GetTransform()->IsDestroyed());
    EXPECT_EQ(console.Texts(Engine::LogType::Error).size(), 1U);
}

} // namespace
