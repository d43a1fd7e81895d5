#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

// Centres its rectangle on the safe rectangle of the adaptation (GetUISafeRect) and gives it that size, in its start
// step. A portrait screen that matches the height keeps the design width and scales the rectangle down to the safe
// width instead.
class UISafeArea final : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(UISafeArea)
public:
    UISafeArea() = default;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::ObjRef<Engine::RectTransform> m_RectTransform;
    Engine::Vector2 m_StartPos;
};

} // namespace Corvane
