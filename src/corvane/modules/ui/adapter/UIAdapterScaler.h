#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace Corvane {

// Scales its object by the adaptation's scale rate, from the scale it had at creation, in its start step.
class UIAdapterScaler final : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(UIAdapterScaler)
public:
    UIAdapterScaler() = default;

    // Keeps the current local scale.
    void Awake() override;

protected:
    void Start() override;

private:
    Engine::Vector3 m_StartScale = Engine::Vector3::one();
};

} // namespace Corvane
