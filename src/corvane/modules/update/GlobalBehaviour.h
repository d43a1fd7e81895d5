#pragma once

#include "engine/base/Event.h"
#include "engine/scene/MonoBehaviour.h"

namespace Corvane::Update {

// The update driver's component: it hands the engine's frame callbacks to its listener lists. A
// list may hold a listener more than once; a removal takes out its last occurrence. Each callback
// calls the list as it stood when the callback began, and a listener that throws ends that pass.
class GlobalBehaviour final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(GlobalBehaviour)

public:
    void AddUpdateListener(Engine::Action<float> action);
    void RemoveUpdateListener(const Engine::Action<float>& action);
    void AddFixedUpdateListener(Engine::Action<float> action);
    void RemoveFixedUpdateListener(const Engine::Action<float>& action);
    void AddLateUpdateListener(Engine::Action<float> action);
    void RemoveLateUpdateListener(const Engine::Action<float>& action);
    void AddOnApplicationPauseListener(Engine::Action<bool> action);
    void RemoveOnApplicationPauseListener(const Engine::Action<bool>& action);
    // Empties the four lists.
    void Release();

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::Event<float> UpdateEvent;
    Engine::Event<float> FixedUpdateEvent;
    Engine::Event<float> LateUpdateEvent;
    Engine::Event<bool> OnApplicationPauseEvent;
};

} // namespace Corvane::Update
