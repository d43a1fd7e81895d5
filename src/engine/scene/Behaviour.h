#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// A component that can be switched on and off; only an enabled one receives the frame callbacks.
class Behaviour : public Component {
    ENGINE_TYPE(Behaviour)
public:
    bool Enabled() const noexcept { return m_Enabled; }
    // Runs OnEnable or OnDisable when that changes whether the component is live.
    void SetEnabled(bool enabled);
    // Enabled, and its game object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), m_Enabled(other.m_Enabled) {}

private:
    bool m_Enabled = true;
};

} // namespace Engine
