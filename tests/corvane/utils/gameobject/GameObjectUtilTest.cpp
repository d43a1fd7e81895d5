#include "corvane/utils/gameobject/GameObjectUtil.h"

#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/modules/update/UpdateDriver.h"
#include "corvane/utils/gameobject/GameCoroutineAgent.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/LifecycleRecorder.h"
#include "support/NearlyEqual.h"
#include "support/StaticsFixture.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Utils {
namespace {

using Testing::ExpectNear;

using Engine::GameObject;
using Engine::Vector3;

constexpr float kFrame = 0.125f;

// Counts before it yields, so the count is 1 once the routine has started and grows by one for
// each frame it is resumed in. The counter is held by pointer and must outlive the routine.
Engine::Routine CountSteps(int* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

class GameObjectUtilTest : public Testing::StaticsFixture {
protected:
    // Looks the driver up by name and gives null while no driver exists, which lets a test see
    // whether a call created one.
    static GameObject* DriverObject() { return GameObject::Find(Update::UpdateDriver::kEntityName); }
};

TEST_F(GameObjectUtilTest, ARoutineWithoutAnObjectRunsOnTheDriverCreatedOnFirstUse) {
    int steps = 0;
    EXPECT_EQ(DriverObject(), nullptr);
    Engine::Coroutine handle = GameObjectUtil::StartCoroutine(CountSteps(&steps));
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(DriverObject(), nullptr);
    EXPECT_EQ(steps, 1);
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(steps, 2);
    GameObjectUtil::StopCoroutine(handle);
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(steps, 2);
}

TEST_F(GameObjectUtilTest, AnEmptyRoutineStartsNothing) {
    // The empty routine is turned away before the driver is made, so the refused call leaves no
    // object behind in the scene.
    EXPECT_EQ(GameObjectUtil::StartCoroutine(Engine::Routine()), nullptr);
    EXPECT_EQ(DriverObject(), nullptr);
}

TEST_F(GameObjectUtilTest, ARoutineStopsByItselfOnTheDriver) {
    int steps = 0;
    // Kept in a variable because the same routine serves as the key for stopping it; the returned
    // handle is not needed.
    Engine::Routine routine = CountSteps(&steps);
    GameObjectUtil::StartCoroutine(routine);
    GameObjectUtil::StopCoroutine(routine);
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(steps, 1);
}

TEST_F(GameObjectUtilTest, EmptyNamesRoutinesAndHandlesStopNothing) {
    int steps = 0;
    GameObjectUtil::StartCoroutine(CountSteps(&steps));
    GameObjectUtil::StopCoroutine(std::string_view());
    GameObjectUtil::StopCoroutine(Engine::Routine());
    GameObjectUtil::StopCoroutine(Engine::Coroutine());
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(steps, 2);
}

TEST_F(GameObjectUtilTest, StopAllStopsTheDriversRoutinesOnly) {
    int onDriver = 0;
    int onObject = 0;
    GameObjectUtil::StartCoroutine(CountSteps(&onDriver));
    // This routine runs on its own host, so stopping everything on the driver must not reach it:
    // it ends at 2 while the driver's stays at 1.
    GameObjectUtil::StartCoroutine("mine", CountSteps(&onObject), GameObject::Create("host"));
    GameObjectUtil::StopAllCoroutines();
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(onDriver, 1);
    EXPECT_EQ(onObject, 2);
}

TEST_F(GameObjectUtilTest, ANamedRoutineOnAComponentIsRecorded) {
    auto* host = GameObject::Create("host")->AddComponent<Testing::LifecycleRecorder>();
    int steps = 0;
    const auto record = GameObjectUtil::StartCoroutine("walk", CountSteps(&steps), host);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Name, "walk");
    EXPECT_NE(record->Coroutine, nullptr);
    // A component given as host runs the routine itself, so the record points straight at it and
    // not at an agent.
    EXPECT_EQ(record->BindBehaviour, host);
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(steps, 2);

    // Stopping through the record clears its handle and host but keeps the name. A cleared handle
    // therefore marks a record with nothing left to stop.
    GameObjectUtil::StopCoroutine(record);
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(record->Name, "walk");
    EXPECT_EQ(record->Coroutine, nullptr);
    EXPECT_EQ(record->BindBehaviour, nullptr);
}

TEST_F(GameObjectUtilTest, NoRoutineStartsWithoutALiveHost) {
    auto* component = GameObject::Create("gone")->AddComponent<Testing::LifecycleRecorder>();
    GameObject* object = GameObject::Create("gone too");
    // The local pointers keep their old non-null values after this, so the helper has to ask
    // whether the host is still alive; a plain null comparison would let both through.
    Engine::Object::DestroyImmediate(component);
    Engine::Object::DestroyImmediate(object);
    int steps = 0;
    EXPECT_EQ(GameObjectUtil::StartCoroutine("a", CountSteps(&steps), component), nullptr);
    EXPECT_EQ(GameObjectUtil::StartCoroutine("b", CountSteps(&steps), object), nullptr);
    // The casts choose between the component and object overloads, which a bare nullptr would
    // leave ambiguous.
    EXPECT_EQ(GameObjectUtil::StartCoroutine("c", CountSteps(&steps), static_cast<Engine::MonoBehaviour*>(nullptr)),
              nullptr);
    EXPECT_EQ(GameObjectUtil::StartCoroutine("d", CountSteps(&steps), static_cast<GameObject*>(nullptr)), nullptr);
    // Zero shows that no routine body was entered, not even up to its first yield.
    EXPECT_EQ(steps, 0);
}

// The first named routine adds an agent component to the object and the second finds it again, so
// both records name the same host.
TEST_F(GameObjectUtilTest, NamedRoutinesOnOneObjectShareOneAgent) {
    GameObject* object = GameObject::Create("host");
    int first = 0;
    int second = 0;
    const auto a = GameObjectUtil::StartCoroutine("a", CountSteps(&first), object);
    ASSERT_EQ(object->GetComponents<GameCoroutineAgent>().size(), 1u);
    const auto b = GameObjectUtil::StartCoroutine("b", CountSteps(&second), object);
    EXPECT_EQ(object->GetComponents<GameCoroutineAgent>().size(), 1u);
    EXPECT_EQ(a->BindBehaviour, object->GetComponent<GameCoroutineAgent>());
    EXPECT_EQ(b->BindBehaviour, a->BindBehaviour);
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

// The agent is still attached and recorded, but an inactive object cannot run coroutines: the
// start logs one error and gives no handle. Callers must therefore expect a record whose handle is
// null.
TEST_F(GameObjectUtilTest, ANamedRoutineOnAnInactiveObjectIsRecordedWithoutAHandle) {
    GameObject* object = GameObject::Create("sleeping");
    object->SetActive(false);
    int steps = 0;
    // Has to exist before the start call, or the error logged there would be missed.
    Engine::ConsoleCapture console;
    const auto record = GameObjectUtil::StartCoroutine("a", CountSteps(&steps), object);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Coroutine, nullptr);
    EXPECT_EQ(record->BindBehaviour, object->GetComponent<GameCoroutineAgent>());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(console.Texts(Engine::LogType::Error).size(), 1u);
    EXPECT_NO_THROW(GameObjectUtil::StopCoroutine(record));
}

// Differs from the nameless form, which answers an empty routine with null. Here the host is
// alive, so the call gets as far as the start and the exception reaches the caller.
TEST_F(GameObjectUtilTest, AnEmptyNamedRoutineRaisesAsThePlatformDoes) {
    EXPECT_THROW(GameObjectUtil::StartCoroutine("a", Engine::Routine(), GameObject::Create("host")),
                 Engine::ArgumentNullException);
}

TEST_F(GameObjectUtilTest, StoppingARecordWhoseHostIsGoneClearsItAndASecondStopDoesNothing) {
    GameObject* object = GameObject::Create("host");
    int steps = 0;
    const auto record = GameObjectUtil::StartCoroutine("a", CountSteps(&steps), object);
    // Destroying the object takes its agent along, so the record is left pointing at a dead host.
    // The stop must notice this and still clear the record.
    Engine::Object::DestroyImmediate(object);
    EXPECT_NO_THROW(GameObjectUtil::StopCoroutine(record));
    EXPECT_EQ(record->Coroutine, nullptr);
    EXPECT_EQ(record->BindBehaviour, nullptr);
    EXPECT_EQ(record->Name, "a");
    EXPECT_NO_THROW(GameObjectUtil::StopCoroutine(record));
    // A cleared record is accepted, but a missing record is an error and raises.
    EXPECT_THROW(GameObjectUtil::StopCoroutine(std::shared_ptr<GameCoroutine>()), Engine::NullReferenceException);
}

TEST_F(GameObjectUtilTest, FrameListenersGoToTheDriver) {
    std::vector<float> updates;
    std::vector<float> fixed;
    std::vector<float> late;
    // The listeners are named so that the very same object can be given to both the add and the
    // remove call.
    const GameObjectUtil::FrameListener onUpdate = [&](float dt) {
        updates.push_back(dt);
    };
    const GameObjectUtil::FrameListener onFixed = [&](float dt) {
        fixed.push_back(dt);
    };
    const GameObjectUtil::FrameListener onLate = [&](float dt) {
        late.push_back(dt);
    };
    // With the fixed step equal to the frame length, one frame holds exactly one fixed update, so
    // the three lists can be expected to match.
    Engine::Time::SetFixedDeltaTime(kFrame);
    GameObjectUtil::AddUpdateListener(onUpdate);
    GameObjectUtil::AddFixedUpdateListener(onFixed);
    GameObjectUtil::AddLateUpdateListener(onLate);
    Engine::PlayerLoop::RunFrame(kFrame);
    GameObjectUtil::RemoveUpdateListener(onUpdate);
    GameObjectUtil::RemoveFixedUpdateListener(onFixed);
    GameObjectUtil::RemoveLateUpdateListener(onLate);
    Engine::PlayerLoop::RunFrame(kFrame);
    // Two frames ran but one entry is expected: the first frame proves the listener was added, and
    // the missing second entry proves it was removed.
    EXPECT_THAT(updates, ::testing::ElementsAre(kFrame));
    EXPECT_THAT(fixed, ::testing::ElementsAre(kFrame));
    EXPECT_THAT(late, ::testing::ElementsAre(kFrame));
}

TEST_F(GameObjectUtilTest, SetParentKeepsTheLocalValues) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetLocalPosition({1, 2, 3});

    GameObjectUtil::SetParent(child, parent);
    EXPECT_EQ(child->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(child->GetTransform()->localPosition(), (Vector3{1, 2, 3}));
    ExpectNear(child->GetTransform()->position(), {12, 4, 6});

    GameObjectUtil::SetParent(child, nullptr);
    EXPECT_EQ(child->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(child->GetTransform()->localPosition(), (Vector3{1, 2, 3}));
    ExpectNear(child->GetTransform()->position(), {1, 2, 3});
}

TEST_F(GameObjectUtilTest, SetParentUnderADestroyedParentMovesToTheTopAndLeavesAMissingObjectAlone) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* gone = GameObject::Create("gone");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    Engine::Object::DestroyImmediate(gone);
    // A destroyed parent counts as no parent. The child starts under a live one, so ending at the
    // top shows that it really moved.
    GameObjectUtil::SetParent(child, gone);
    EXPECT_EQ(child->GetTransform()->Parent(), nullptr);
    EXPECT_NO_THROW(GameObjectUtil::SetParent(nullptr, parent));
    EXPECT_NO_THROW(GameObjectUtil::SetParent(gone, parent));
}

void ExpectPlacedUnder(GameObject* child, GameObject* parent) {
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTransform()->Parent(), parent->GetTransform());
    const Engine::Transform& pose = *child->GetTransform();
    EXPECT_EQ(pose.localPosition(), Vector3::zero());
    EXPECT_EQ(pose.localRotation(), Engine::Quaternion::identity());
    EXPECT_EQ(pose.localScale(), Vector3::one());
    EXPECT_EQ(child->Layer(), parent->Layer());
}

TEST_F(GameObjectUtilTest, AddChildMakesADefaultObjectAtTheParentsOriginOnItsLayer) {
    for (const bool isUI : {true, false}) {
        SCOPED_TRACE(isUI);
        GameObject* parent = GameObject::Create("parent");
        parent->SetLayer(5);
        parent->GetTransform()->SetLocalScale({3, 3, 3});
        GameObject* child = GameObjectUtil::AddChild(parent, isUI);
        ExpectPlacedUnder(child, parent);
        EXPECT_EQ(child->Name(), "New Game Object");
        EXPECT_EQ(child->GetComponent<Engine::RectTransform>() != nullptr, isUI);
    }
    EXPECT_THROW(GameObjectUtil::AddChild(nullptr), Engine::NullReferenceException);
}

TEST_F(GameObjectUtilTest, AddChildOfATemplateResetsTheCopyAndGivesItARectangleOnlyForUI) {
    for (const bool isUI : {true, false}) {
        SCOPED_TRACE(isUI);
        auto panel = GameObject::CreateTemplate("panel");
        panel->GetTransform()->SetLocalPosition({4, 5, 6});
        panel->GetTransform()->SetLocalScale({2, 2, 2});
        GameObject* parent = GameObject::Create("parent");
        parent->SetLayer(7);
        GameObject* copy = GameObjectUtil::AddChild(parent, panel.get(), isUI);
        ExpectPlacedUnder(copy, parent);
        EXPECT_EQ(copy->Name(), "panel");
        EXPECT_EQ(copy->GetComponent<Engine::RectTransform>() != nullptr, isUI);
    }
}

// The copy brings its own rectangle transform, and a second one must not be added. The last check
// shows that it is a new component and not the template's.
TEST_F(GameObjectUtilTest, AddChildOfATemplateKeepsItsRectangleTransform) {
    auto panel = GameObject::CreateTemplate("panel");
    auto* rect = panel->AddComponent<Engine::RectTransform>();
    GameObject* copy = GameObjectUtil::AddChild(GameObject::Create("parent"), panel.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponents<Engine::RectTransform>().size(), 1u);
    EXPECT_NE(copy->GetComponent<Engine::RectTransform>(), rect);
}

TEST_F(GameObjectUtilTest, AddChildWithoutAParentReturnsTheCopyAsItCame) {
    auto panel = GameObject::CreateTemplate("panel");
    panel->GetTransform()->SetLocalPosition({4, 5, 6});
    GameObject* copy = GameObjectUtil::AddChild(nullptr, panel.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(copy->GetComponent<Engine::RectTransform>(), nullptr);
    EXPECT_EQ(copy->GetTransform()->localPosition(), (Vector3{4, 5, 6}));
}

TEST_F(GameObjectUtilTest, AddChildAnswersNullWhenTheCopyFails) {
    auto panel = GameObject::CreateTemplate("panel");
    // This switch is global, so it must be turned back below. The check between is an EXPECT,
    // which lets the test go on to that line even when it fails.
    Engine::Object::SetInstantiateRefusedForTests(true);
    EXPECT_EQ(GameObjectUtil::AddChild(GameObject::Create("parent"), panel.get()), nullptr);
    Engine::Object::SetInstantiateRefusedForTests(false);
}

// A start position, a target and the world up direction expected after turning.
struct LookCase {
    Vector3 from;
    Vector3 target;
    Vector3 up;
};

class LookAtTest : public GameObjectUtilTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAtTest, TurnsTheUpSideTowardsTheTargetWithinThePlane) {
    const auto& [from, target, up] = GetParam();
    GameObject* object = GameObject::Create("looker");
    object->GetTransform()->SetLocalPosition(from);
    GameObjectUtil::LookAt(object, target);
    ExpectNear(object->GetTransform()->up(), up);
}

// About 0.7071, the length of each component of the unit vector along (1, 1, 0).
const float kHalfRoot2 = std::sqrt(0.5f);

// Depth is ignored: from (1, 1, 0) to (2, 1, 9) the difference is (1, 0, 9), and dropping z leaves
// (1, 0, 0). The third case does the same with different depths on both ends, and the last one
// turns straight to the left.
INSTANTIATE_TEST_SUITE_P(Targets, LookAtTest,
                         ::testing::Values(LookCase{{0, 0, 0}, {1, 1, 0}, {kHalfRoot2, kHalfRoot2, 0}},
                                           LookCase{{1, 1, 0}, {2, 1, 9}, {1, 0, 0}},
                                           LookCase{{0, 0, 5}, {0, -3, -5}, {0, -1, 0}},
                                           LookCase{{2, 2, 0}, {-2, 2, 0}, {-1, 0, 0}}));

TEST_F(GameObjectUtilTest, LookAtWorksFromTheWorldPositionUnderATurnedParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetLocalPosition({5, 0, 0});
    parent->GetTransform()->SetLocalRotation(Engine::Quaternion::FromToRotation(Vector3::up(), {1, 0, 0}));
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    child->GetTransform()->SetLocalPosition({0, 1, 0}); // world (6, 0, 0)
    GameObjectUtil::LookAt(child, {6, 4, 0});
    ExpectNear(child->GetTransform()->up(), {0, 1, 0});
}

TEST_F(GameObjectUtilTest, LookAtItsOwnPlaceOrWithoutAnObjectLeavesThingsAsTheyWere) {
    GameObject* object = GameObject::Create("looker");
    object->GetTransform()->SetLocalPosition({1, 2, 0});
    GameObjectUtil::LookAt(object, {1, 2, 7});
    EXPECT_EQ(object->GetTransform()->localRotation(), Engine::Quaternion::identity());
    EXPECT_NO_THROW(GameObjectUtil::LookAt(nullptr, {1, 1, 0}));
}

} // namespace
} // namespace Corvane::Utils
