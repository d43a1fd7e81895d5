/*
 * Relays the engine's frame, fixed-step, late and pause callbacks to four separate listener lists.
 * The add and remove methods edit one list each, and the protected overrides invoke the matching
 * list with the time or flag that belongs to it. Nothing is shared between the lists, so a
 * listener that wants two phases must be added to both.
 */
#include "corvane/modules/update/GlobalBehaviour.h"

#include "engine/loop/Time.h"
#include "engine/scene/ComponentType.h"

namespace Corvane::Update {

ENGINE_DEFINE_COMPONENT(GlobalBehaviour, "Corvane.Update", Engine::MonoBehaviour)

void GlobalBehaviour::AddUpdateListener(Engine::Action<float> action) {
    UpdateEvent.Add(std::move(action));
}

void GlobalBehaviour::RemoveUpdateListener(const Engine::Action<float>& action) {
    UpdateEvent.Remove(action);
}

void GlobalBehaviour::AddFixedUpdateListener(Engine::Action<float> action) {
    FixedUpdateEvent.Add(std::move(action));
}

void GlobalBehaviour::RemoveFixedUpdateListener(const Engine::Action<float>& action) {
    FixedUpdateEvent.Remove(action);
}

void GlobalBehaviour::AddLateUpdateListener(Engine::Action<float> action) {
    LateUpdateEvent.Add(std::move(action));
}

void GlobalBehaviour::RemoveLateUpdateListener(const Engine::Action<float>& action) {
    LateUpdateEvent.Remove(action);
}

void GlobalBehaviour::AddOnApplicationPauseListener(Engine::Action<bool> action) {
    OnApplicationPauseEvent.Add(std::move(action));
}

void GlobalBehaviour::RemoveOnApplicationPauseListener(const Engine::Action<bool>& action) {
    OnApplicationPauseEvent.Remove(action);
}

// The component itself stays in place: later callbacks find empty lists, and a listener that is
// still wanted must be added again.
void GlobalBehaviour::Release() {
    UpdateEvent.Clear();
    FixedUpdateEvent.Clear();
    LateUpdateEvent.Clear();
    OnApplicationPauseEvent.Clear();
}

void GlobalBehaviour::Update() {
    UpdateEvent.Invoke(Engine::Time::deltaTime());
}

// Passes the length of the fixed step, not the time since the last frame.
void GlobalBehaviour::FixedUpdate() {
    FixedUpdateEvent.Invoke(Engine::Time::fixedDeltaTime());
}

void GlobalBehaviour::LateUpdate() {
    LateUpdateEvent.Invoke(Engine::Time::deltaTime());
}

void GlobalBehaviour::OnApplicationPause(bool paused) {
    OnApplicationPauseEvent.Invoke(paused);
}

} // namespace Corvane::Update
