#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Engine {

// The base of every scripted component. The frame loop calls the hooks below, in creation order
// within each phase; an exception escaping a hook is written to the console and the loop goes on.
class MonoBehaviour : public Behaviour {
    ENGINE_TYPE(MonoBehaviour)
public:
    // Whether the creation step ran (it waits while the game object is inactive).
    bool IsAwake() const noexcept { return m_Awake; }
    bool IsStarted() const noexcept { return m_Started; }

protected:
    MonoBehaviour() = default;
    // A copy starts its own life: no lifecycle step has run on it yet.
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class Lifecycle;

    bool m_Awake = false;
    bool m_Started = false;
    bool m_Live = false;  // OnEnable was sent and no OnDisable since
    bool m_Dying = false; // its destruction has begun
};

} // namespace Engine
