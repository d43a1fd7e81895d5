#pragma once

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

// Centres its rectangle with the size of the threshold area after every frame's updates.
class UIThreadArea final : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(UIThreadArea)
public:
    UIThreadArea() = default;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::ObjRef<Engine::RectTransform> m_RectTransform;
};

} // namespace Corvane
