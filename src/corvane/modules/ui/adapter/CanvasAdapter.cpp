/*
 * Looks up the canvas scaler on the same object in Awake and passes it in Start to
 * DoCanvasAdapter, which does the work and checks the pointer for null itself, so no check is made
 * here.
 */
#include "corvane/modules/ui/adapter/CanvasAdapter.h"

#include "corvane/modules/ui/adapter/UIAdapterModule.h"
#include "corvane/modules/ui/adapter/UIAdapterUtils.h"
#include "engine/scene/FieldTable.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(CanvasAdapter, Engine::Type::Class<CanvasAdapter>("Corvane", "CanvasAdapter")
                                      .Base<Engine::MonoBehaviour>()
                                      .Creates<Engine::Component>())

void CanvasAdapter::Awake() {
    m_CanvasScaler = GetComponent<Engine::UI::CanvasScaler>();
}

void CanvasAdapter::Start() {
    UIAdapterModule::Instance()->DoCanvasAdapter(m_CanvasScaler.Get());
}

} // namespace Corvane
