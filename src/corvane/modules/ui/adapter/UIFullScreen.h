#pragma once

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

// Sizes its rectangle to the whole screen in UI units in its start step; anchors, pivot and position stay.
class UIFullScreen final : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(UIFullScreen)
public:
    UIFullScreen() = default;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::ObjRef<Engine::RectTransform> m_RectTrans;
};

} // namespace Corvane
