/*
 * Hosts coroutines and listeners on one scene object that outlives scene loads. Coroutine calls go
 * straight to the component on that object, which MakeEntity makes again when it is gone. An add
 * of a frame listener takes longer: Defer queues a record, a detached task waits for its point of
 * the loop, and Land then hands the listener to the component. Queue and task share the record, so
 * a removal or Shutdown can call off an add whose task is already waiting.
 */
#include "corvane/modules/update/UpdateDriver.h"

#include "engine/async/YieldAwaiter.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace Corvane::Update {

ENGINE_DEFINE_TYPE(IUpdateDriver, Engine::Type::Interface<IUpdateDriver>("Corvane.Update", "IUpdateDriver"))
ENGINE_DEFINE_TYPE(UpdateDriver, Engine::Type::Class<UpdateDriver>("Corvane.Update", "UpdateDriver")
                                     .Base<Module>()
                                     .Base<IUpdateDriver>()
                                     .Creates<Module>())

void UpdateDriver::OnInit() {
    MakeEntity();
}

void UpdateDriver::Shutdown() {
    for (const auto& add : m_PendingAdds) {
        // Each waiting task holds its own pointer to the record, so emptying the vector would not
        // stop it. This flag is what LandIfWanted reads when the task resumes.
        add->cancelled = true;
    }
    m_PendingAdds.clear();
    if (GlobalBehaviour* behaviour = m_Behaviour.Get()) {
        behaviour->Release();
        // The object goes at the end of the frame; what it hosts stops now.
        behaviour->StopAllCoroutines();
    }
    if (Engine::GameObject* entity = m_Entity.Get()) {
        Engine::Object::Destroy(entity);
    }
    // Cleared now because the object lasts until the end of the frame: MakeEntity would otherwise
    // find it still there and give new work to an object about to go.
    m_Behaviour = nullptr;
    m_Entity = nullptr;
}

void UpdateDriver::MakeEntity() {
    // The object is tested first, since a lost object takes its component with it and both must be
    // made. With both present nothing happens, so callers may run this before every use.
    if (!m_Entity) {
        Engine::GameObject* entity = Engine::GameObject::Create(kEntityName);
        m_Entity = entity;
        entity->SetActive(true);
        // Without this a scene load would destroy the object together with its routines and
        // listener lists.
        Engine::Object::DontDestroyOnLoad(entity);
        m_Behaviour = entity->AddComponent<GlobalBehaviour>();
    } else if (!m_Behaviour) {
        // The component alone was destroyed.
        m_Behaviour = m_Entity->AddComponent<GlobalBehaviour>();
    }
}

void UpdateDriver::StopCoroutine(std::string_view methodName) {
    // Returning before MakeEntity keeps a call with nothing to stop from creating the object.
    if (methodName.empty()) {
        return;
    }
    MakeEntity();
    m_Behaviour->StopCoroutine(methodName);
}

Engine::Coroutine UpdateDriver::StartCoroutine(std::string_view methodName) {
    return StartCoroutine(methodName, Engine::Boxed());
}

Engine::Coroutine UpdateDriver::StartCoroutine(std::string_view methodName, Engine::Boxed value) {
    MakeEntity();
    return m_Behaviour->StartCoroutine(methodName, std::move(value));
}

Engine::Coroutine UpdateDriver::StartCoroutine(Engine::Routine routine) {
    if (!routine) {
        return nullptr;
    }
    MakeEntity();
    return m_Behaviour->StartCoroutine(std::move(routine));
}

void UpdateDriver::StopCoroutine(const Engine::Routine& routine) {
    if (!routine) {
        return;
    }
    MakeEntity();
    m_Behaviour->StopCoroutine(routine);
}

void UpdateDriver::StopCoroutine(Engine::Coroutine routine) {
    // A null handle is what StartCoroutine returns for an empty routine, so callers may pass that
    // result back unchecked.
    if (!routine) {
        return;
    }
    MakeEntity();
    m_Behaviour->StopCoroutine(routine);
}

void UpdateDriver::StopAllCoroutines() {
    MakeEntity();
    m_Behaviour->StopAllCoroutines();
}

void UpdateDriver::AddUpdateListener(FrameListener action) {
    // Defer runs before the task starts, so a removal later in the same frame already finds the
    // record. The weak pointer lets the driver die while the task waits; it is empty unless a
    // shared_ptr owns the driver, and the add is then dropped.
    AddUpdateListenerImp(weak_from_this(), Defer(ListenerList::Update, std::move(action))).Forget();
}

void UpdateDriver::AddFixedUpdateListener(FrameListener action) {
    AddFixedUpdateListenerImp(weak_from_this(), Defer(ListenerList::FixedUpdate, std::move(action))).Forget();
}

void UpdateDriver::AddLateUpdateListener(FrameListener action) {
    AddLateUpdateListenerImp(weak_from_this(), Defer(ListenerList::LateUpdate, std::move(action))).Forget();
}

void UpdateDriver::RemoveUpdateListener(const FrameListener& action) {
    // One removal undoes one add. With one copy listed and an equal one waiting, the first call
    // cancels the waiting add and a second call reaches the listed one.
    if (CancelPendingAdd(ListenerList::Update, action)) {
        return;
    }
    if (GlobalBehaviour* behaviour = m_Behaviour.Get()) {
        behaviour->RemoveUpdateListener(action);
    }
}

void UpdateDriver::RemoveFixedUpdateListener(const FrameListener& action) {
    if (CancelPendingAdd(ListenerList::FixedUpdate, action)) {
        return;
    }
    if (GlobalBehaviour* behaviour = m_Behaviour.Get()) {
        behaviour->RemoveFixedUpdateListener(action);
    }
}

void UpdateDriver::RemoveLateUpdateListener(const FrameListener& action) {
    if (CancelPendingAdd(ListenerList::LateUpdate, action)) {
        return;
    }
    if (GlobalBehaviour* behaviour = m_Behaviour.Get()) {
        behaviour->RemoveLateUpdateListener(action);
    }
}

void UpdateDriver::AddOnApplicationPauseListener(PauseListener action) {
    // Pause listeners skip the queue and are listed before this returns, so their removal has no
    // waiting add to look for.
    MakeEntity();
    m_Behaviour->AddOnApplicationPauseListener(std::move(action));
}

void UpdateDriver::RemoveOnApplicationPauseListener(const PauseListener& action) {
    if (GlobalBehaviour* behaviour = m_Behaviour.Get()) {
        behaviour->RemoveOnApplicationPauseListener(action);
    }
}

std::shared_ptr<UpdateDriver::PendingAdd> UpdateDriver::Defer(ListenerList list, FrameListener action) {
    auto add = std::make_shared<PendingAdd>(PendingAdd{list, std::move(action)});
    m_PendingAdds.push_back(add);
    return add;
}

bool UpdateDriver::CancelPendingAdd(ListenerList list, const FrameListener& action) {
    // The latest first: a waiting add comes after every listed occurrence, as a removal's target does.
    const auto it = std::find_if(m_PendingAdds.rbegin(), m_PendingAdds.rend(),
                                 [&](const auto& add) { return add->list == list && add->listener == action; });
    if (it == m_PendingAdds.rend()) {
        return false;
    }
    (*it)->cancelled = true;
    // A reverse iterator's base() lies one element further on, and erase needs the element itself.
    // For a match at index 1, it.base() is index 2 and std::next(it).base() is index 1.
    m_PendingAdds.erase(std::next(it).base());
    return true;
}

void UpdateDriver::Land(const PendingAdd& add) {
    // Matched by address, because equal listeners may wait in several records. The task's own
    // pointer keeps the record alive after this erase, and from here on a removal goes to the
    // component's lists.
    std::erase_if(m_PendingAdds, [&add](const auto& pending) { return pending.get() == &add; });
    // A destroyed component is not made again here: the add fails, as an add to a missing component.
    GlobalBehaviour& behaviour = *m_Behaviour;
    switch (add.list) {
    case ListenerList::Update:
        behaviour.AddUpdateListener(add.listener);
        break;
    case ListenerList::FixedUpdate:
        behaviour.AddFixedUpdateListener(add.listener);
        break;
    case ListenerList::LateUpdate:
        behaviour.AddLateUpdateListener(add.listener);
        break;
    }
}

void UpdateDriver::LandIfWanted(const std::weak_ptr<UpdateDriver>& driver, const PendingAdd& add) {
    if (add.cancelled) {
        return;
    }
    // The locked pointer keeps the driver alive until Land returns; a driver already gone means
    // the add is dropped.
    if (const std::shared_ptr<UpdateDriver> self = driver.lock()) {
        self->Land(add);
    }
}

// The parameters are taken by value so that they live in the coroutine frame; references to the
// caller's temporaries would dangle after the first suspension.
Engine::Task<> UpdateDriver::AddUpdateListenerImp(std::weak_ptr<UpdateDriver> driver, std::shared_ptr<PendingAdd> add) {
    co_await Engine::Yield(Engine::PlayerLoopTiming::Update);
    LandIfWanted(driver, *add);
}

Engine::Task<> UpdateDriver::AddFixedUpdateListenerImp(std::weak_ptr<UpdateDriver> driver,
                                                       std::shared_ptr<PendingAdd> add) {
    co_await Engine::Yield(Engine::PlayerLoopTiming::EndOfEarlyUpdate);
    LandIfWanted(driver, *add);
}

Engine::Task<> UpdateDriver::AddLateUpdateListenerImp(std::weak_ptr<UpdateDriver> driver,
                                                      std::shared_ptr<PendingAdd> add) {
    // Where the task resumes does not decide the list: this waits on Update too, and Land picks
    // the late list from the record.
    co_await Engine::Yield(Engine::PlayerLoopTiming::Update);
    LandIfWanted(driver, *add);
}

} // namespace Corvane::Update
