#include "engine/ui/CanvasDrawList.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace Engine::UI {
namespace {

bool SortsOnItsOwn(const Canvas& canvas) {
    return canvas.SortingCanvas() == &canvas;
}

void CollectGraphics(const GameObject& object, const Canvas& canvas, std::vector<DrawItem>& items) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const auto* nested = object.GetComponent<Canvas>(); nested != nullptr && nested != &canvas) {
        if (SortsOnItsOwn(*nested) || !nested->Enabled()) {
            return;
        }
    }
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled()) {
            items.push_back({graphic, &canvas, CanvasDrawList::PixelRect(object)});
        }
    }
    const Transform* transform = object.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        CollectGraphics(*transform->GetChild(i)->GetGameObject(), canvas, items);
    }
}

} // namespace

Rect CanvasDrawList::PixelRect(const GameObject& gameObject) {
    const auto* layout = dynamic_cast<const RectTransform*>(gameObject.GetTransform());
    const Canvas* canvas = gameObject.GetComponentInParent<Canvas>(true);
    if (layout == nullptr || canvas == nullptr) {
        return {};
    }
    const float scale = CanvasScaler::ScaleFactorOf(*canvas->rootCanvas()->GetGameObject());
    float left = std::numeric_limits<float>::infinity();
    float bottom = left;
    float right = -left;
    float top = -left;
    for (const Vector3& corner : layout->GetWorldCorners()) {
        left = std::min(left, corner.x * scale);
        right = std::max(right, corner.x * scale);
        bottom = std::min(bottom, corner.y * scale);
        top = std::max(top, corner.y * scale);
    }
    return {left, bottom, right - left, top - bottom};
}

std::vector<DrawItem> CanvasDrawList::Collect() {
    const std::uint32_t layers = Camera::VisibleLayers();
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : Object::FindObjectsOfType<Canvas>()) {
        if (canvas->Enabled() && SortsOnItsOwn(*canvas) &&
            LayerMask::Contains(layers, canvas->GetGameObject()->Layer())) {
            canvases.push_back(canvas);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    std::vector<DrawItem> items;
    for (const Canvas* canvas : canvases) {
        CollectGraphics(*canvas->GetGameObject(), *canvas, items);
    }
    return items;
}

} // namespace Engine::UI
