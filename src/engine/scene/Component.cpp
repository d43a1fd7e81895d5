/*
 * Forwards a component's name and transform to its game object and supplies the field-by-field
 * Clone. An unattached component uses its own name and has no transform.
 */
#include "engine/scene/Component.h"

#include "engine/base/Exception.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_TYPE(Component, Type::Class<Component>("Engine", "Component").Base<Object>())

Transform* Component::GetTransform() const {
    return m_GameObject != nullptr ? m_GameObject->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    return m_GameObject != nullptr ? m_GameObject->Name() : Object::Name();
}

void Component::SetName(std::string name) {
    if (m_GameObject != nullptr) {
        m_GameObject->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

std::shared_ptr<Component> Component::Clone() const {
    const Type& type = GetType();
    std::shared_ptr<Component> copy = type.CreateAs<Component>();
    if (copy == nullptr) {
        throw NotSupportedException("Component '" + type.FullName() +
                                    "' cannot be copied: its type has no factory and it is not declared "
                                    "with ENGINE_COMPONENT.");
    }
    // Cast takes a non-const object; the source is still only read, through a const pointer.
    auto& self = const_cast<Component&>(*this);
    // The tables cover the type and its bases, so inherited declared fields are copied too. Fields
    // in no table keep what the factory gave them.
    for (const FieldTable* table : FieldTable::Of(type)) {
        const void* from = table->Cast(self);
        void* to = table->Cast(*copy);
        if (from != nullptr && to != nullptr) {
            table->Copy(from, to);
        }
    }
    return copy;
}

} // namespace Engine
