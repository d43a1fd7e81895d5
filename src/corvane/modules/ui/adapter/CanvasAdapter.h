#pragma once

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"
#include "engine/ui/CanvasScaler.h"

namespace Corvane {

// Sets the match of the canvas scaler on its object and insets the UI root by the safe area, in its start step.
class CanvasAdapter final : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(CanvasAdapter)
public:
    CanvasAdapter() = default;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::ObjRef<Engine::UI::CanvasScaler> m_CanvasScaler;
};

} // namespace Corvane
