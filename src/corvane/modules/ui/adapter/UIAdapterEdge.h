#pragma once

#include "corvane/modules/ui/adapter/AdapterAreaMode.h"
#include "corvane/modules/ui/adapter/AdapterEdgeMode.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

// A strip along a screen edge that grows by the notch strip on that side, in its start step: its lower edge stays for
// TOP, its upper edge for BOTTOM. Its width is the safe area's, the design area's, or 0 for the thread area, as the
// adaptation sizes it.
class UIAdapterEdge final : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(UIAdapterEdge)
public:
    UIAdapterEdge() = default;

    // Overwritten with the rectangle's height at creation.
    float startSize = 0;
    AdapterEdgeMode edgeMode = AdapterEdgeMode::TOP;
    AdapterAreaMode areaMode = AdapterAreaMode::SAFE_AREA;

    // Pivot y 0 for TOP, 1 for BOTTOM, the rectangle kept in place.
    void UpdatePivot();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::ObjRef<Engine::RectTransform> m_RectTransform;
};

} // namespace Corvane
