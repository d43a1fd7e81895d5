#include "engine/scene/Behaviour.h"

#include "engine/scene/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/MonoBehaviour.h"

namespace Engine {

ENGINE_DEFINE_TYPE(Behaviour, Type::Class<Behaviour>("Engine", "Behaviour")
                                  .Base<Component>()
                                  .Attribute(FieldTable::For<Behaviour>().Add("m_Enabled", &Behaviour::m_Enabled)))

void Behaviour::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) {
        return;
    }
    // Stored before Sync runs, so the lifecycle code reads the new value; setting the same value
    // again returned above without a Sync.
    m_Enabled = enabled;
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(this)) {
        Lifecycle::Sync(*behaviour);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return m_Enabled && GetGameObject() != nullptr && GetGameObject()->ActiveInHierarchy();
}

} // namespace Engine
