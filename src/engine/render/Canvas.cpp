#include "engine/render/Canvas.h"

#include "engine/scene/FieldTable.h"
#include "engine/scene/GameObject.h"

namespace Engine {

ENGINE_DEFINE_TYPE(Canvas, Type::Class<Canvas>("Engine", "Canvas")
                               .Base<Behaviour>()
                               .Creates<Component>()
                               .Attribute(FieldTable::For<Canvas>()
                                              .Add("m_OverrideSorting", &Canvas::m_OverrideSorting)
                                              .Add("m_SortingLayerName", &Canvas::m_SortingLayerName)
                                              .Add("m_SortingOrder", &Canvas::m_SortingOrder)))

Canvas* Canvas::ParentCanvas() const {
    const Transform* parent = GetTransform() != nullptr ? GetTransform()->Parent() : nullptr;
    return parent != nullptr ? parent->GetGameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    while (Canvas* above = root->ParentCanvas()) {
        root = above;
    }
    return root;
}

const Canvas* Canvas::SortingCanvas() const {
    const Canvas* canvas = this;
    while (!canvas->m_OverrideSorting) {
        const Canvas* above = canvas->ParentCanvas();
        if (above == nullptr) {
            break;
        }
        canvas = above;
    }
    return canvas;
}

} // namespace Engine
