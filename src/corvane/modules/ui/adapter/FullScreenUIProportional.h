#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

// Each time it is enabled, scales its object evenly by the larger of the factors its rectangle has grown by on either
// axis since creation. An axis whose kept size was not positive gives no factor; with neither, the scale stays.
class FullScreenUIProportional final : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(FullScreenUIProportional)
public:
    FullScreenUIProportional() = default;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::ObjRef<Engine::RectTransform> m_RT;
    Engine::Vector2 m_OriginalSize;
};

} // namespace Corvane
