/*
 * Starts and stops routines, registers frame listeners and places scene objects under parents.
 * Unnamed routines and listeners go to the update driver module, while named ones run on a
 * component and are tracked by a GameCoroutine record. The two paths stay separate: a routine
 * started with a record is stopped through that record, not through the driver. The class keeps no
 * state of its own.
 */
#include "corvane/utils/gameobject/GameObjectUtil.h"

#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/utils/gameobject/GameCoroutineAgent.h"
#include "engine/base/Exception.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Utils {

namespace {

// A destroyed object can still be reached through a non-null pointer, so both tests are needed,
// the null test first.
bool Exists(const Engine::Object* object) {
    return object != nullptr && !object->IsDestroyed();
}

} // namespace

// Looked up again on every use rather than cached, so callers get whichever driver the module
// system currently returns.
std::shared_ptr<Update::IUpdateDriver> GameObjectUtil::Driver() {
    return ModuleSystem::GetModule<Update::IUpdateDriver>();
}

// An empty routine gives a null handle without the driver being looked up.
Engine::Coroutine GameObjectUtil::StartCoroutine(Engine::Routine routine) {
    if (!routine) {
        return nullptr;
    }
    return Driver()->StartCoroutine(std::move(routine));
}

// The name is only stored in the record; it plays no part in starting the routine. A null or
// destroyed component gives a null record, and the routine is not started.
std::shared_ptr<GameCoroutine> GameObjectUtil::StartCoroutine(std::string name, Engine::Routine routine,
                                                              Engine::MonoBehaviour* bindBehaviour) {
    if (!Exists(bindBehaviour)) {
        return nullptr;
    }
    auto record = std::make_shared<GameCoroutine>();
    record->Name = std::move(name);
    record->Coroutine = bindBehaviour->StartCoroutine(std::move(routine));
    record->BindBehaviour = bindBehaviour;
    return record;
}

std::shared_ptr<GameCoroutine> GameObjectUtil::StartCoroutine(std::string name, Engine::Routine routine,
                                                              Engine::GameObject* bindGo) {
    if (!Exists(bindGo)) {
        return nullptr;
    }
    // An agent already on the object is reused, so starting several routines on it adds just one
    // component.
    auto* agent = bindGo->GetComponent<GameCoroutineAgent>();
    if (agent == nullptr) {
        agent = bindGo->AddComponent<GameCoroutineAgent>();
    }
    return StartCoroutine(std::move(name), std::move(routine), agent);
}

// The name goes to the driver only. It is not compared with the Name of any GameCoroutine record.
void GameObjectUtil::StopCoroutine(std::string_view methodName) {
    if (!methodName.empty()) {
        Driver()->StopCoroutine(methodName);
    }
}

void GameObjectUtil::StopCoroutine(const std::shared_ptr<GameCoroutine>& coroutine) {
    Engine::ThrowIfNull(coroutine);
    // A record that was already stopped has no handle, so stopping it twice does nothing; a null
    // record raises instead.
    if (!coroutine->Coroutine) {
        return;
    }
    // With no component left to ask, the stop is skipped, but the record is still cleared below.
    if (Engine::MonoBehaviour* behaviour = coroutine->BindBehaviour.Get()) {
        behaviour->StopCoroutine(coroutine->Coroutine);
    }
    coroutine->Coroutine = nullptr;
    coroutine->BindBehaviour.Reset();
}

void GameObjectUtil::StopCoroutine(const Engine::Routine& routine) {
    if (routine) {
        Driver()->StopCoroutine(routine);
    }
}

void GameObjectUtil::StopCoroutine(Engine::Coroutine routine) {
    if (routine) {
        Driver()->StopCoroutine(routine);
    }
}

// Reaches the driver's routines only; those started on a component through a record are not passed
// to it.
void GameObjectUtil::StopAllCoroutines() {
    Driver()->StopAllCoroutines();
}

// Listeners are handed straight to the driver, so adding one twice or removing an unknown one has
// whatever effect the driver gives it.
void GameObjectUtil::AddUpdateListener(FrameListener listener) {
    Driver()->AddUpdateListener(std::move(listener));
}

void GameObjectUtil::AddFixedUpdateListener(FrameListener listener) {
    Driver()->AddFixedUpdateListener(std::move(listener));
}

void GameObjectUtil::AddLateUpdateListener(FrameListener listener) {
    Driver()->AddLateUpdateListener(std::move(listener));
}

void GameObjectUtil::RemoveUpdateListener(const FrameListener& listener) {
    Driver()->RemoveUpdateListener(listener);
}

void GameObjectUtil::RemoveFixedUpdateListener(const FrameListener& listener) {
    Driver()->RemoveFixedUpdateListener(listener);
}

void GameObjectUtil::RemoveLateUpdateListener(const FrameListener& listener) {
    Driver()->RemoveLateUpdateListener(listener);
}

// A null or destroyed parent is passed on as a null transform, which detaches the object instead
// of leaving it where it was.
void GameObjectUtil::SetParent(Engine::GameObject* gameObject, Engine::GameObject* parent) {
    if (!Exists(gameObject)) {
        return;
    }
    // Poses are relative to the parent's, so moving the object keeps its local values.
    gameObject->GetTransform()->SetParent(Exists(parent) ? parent->GetTransform() : nullptr);
}

// Parents first, then resets the local pose, so the child ends exactly on the parent with its
// rotation and no extra scale. The layer is set on the child itself; its descendants are not
// visited here.
void GameObjectUtil::PlaceUnder(Engine::GameObject& child, Engine::GameObject& parent) {
    SetParent(&child, &parent);
    Engine::Transform& pose = *child.GetTransform();
    pose.SetLocalPosition(Engine::Vector3::zero());
    pose.SetLocalRotation(Engine::Quaternion::identity());
    pose.SetLocalScale(Engine::Vector3::one());
    child.SetLayer(parent.Layer());
}

Engine::GameObject* GameObjectUtil::AddChild(Engine::GameObject* parent, bool isUI) {
    Engine::ThrowIfNull(parent);
    Engine::GameObject* child = Engine::GameObject::Create();
    if (isUI) {
        // Added before PlaceUnder fetches the transform, so the pose reset reaches the transform
        // the object ends up with.
        child->AddComponent<Engine::RectTransform>();
    }
    PlaceUnder(*child, *parent);
    return child;
}

// The copy is made before the parent is checked. With no usable parent it is still returned, but
// unparented, with its pose and layer untouched and no RectTransform added, so the caller must
// handle it.
Engine::GameObject* GameObjectUtil::AddChild(Engine::GameObject* parent, Engine::GameObject* panelTemplate, bool isUI) {
    Engine::GameObject* instance = Engine::Object::Instantiate(panelTemplate);
    if (instance == nullptr || !Exists(parent)) {
        return instance;
    }
    if (isUI && instance->GetComponent<Engine::RectTransform>() == nullptr) {
        instance->AddComponent<Engine::RectTransform>();
    }
    PlaceUnder(*instance, *parent);
    return instance;
}

// Turns the object in the XY plane so that its up axis points at the position. The depth
// difference is dropped: from (1, 2, 5) towards (4, 6, 9) the up direction is (3, 4, 0).
void GameObjectUtil::LookAt(Engine::GameObject* gameObject, const Engine::Vector3& position) {
    if (!Exists(gameObject)) {
        return;
    }
    Engine::Transform& pose = *gameObject->GetTransform();
    const Engine::Vector3 from = pose.position();
    pose.SetUp({position.x - from.x, position.y - from.y, 0});
}

} // namespace Corvane::Utils
